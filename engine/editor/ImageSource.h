#pragma once
#include "editor/LayoutDescription.h"

namespace cocos2d {
class Node;
class SpriteFrame;

namespace editor {

// Whether a picture is taken from the sprite-frame cache: always for Frame, never for File, and
// for Auto when the cache knows the name or no file of that name exists.
bool isFrameImage(const ImageRef& image);

// Shows the picture on a node that can show one (a sprite or an image view); false otherwise.
bool showImage(Node* node, const ImageRef& image);

} // namespace editor
} // namespace cocos2d
