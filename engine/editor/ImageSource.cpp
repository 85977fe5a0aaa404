/*
 * Decides whether an image reference means a sprite frame or a picture file, and puts it on a
 * sprite or hands it to the widget code.
 */
#include "editor/ImageSource.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "editor/LayoutBuilder.h"
#include "platform/FileUtils.h"

namespace cocos2d {
namespace editor {

bool isFrameImage(const ImageRef& image)
{
    switch (image.source) {
    case ImageRef::Source::Frame:
        return true;
    case ImageRef::Source::File:
        return false;
    case ImageRef::Source::Auto:
        break;
    }
    // A known frame wins over a file of the same name, and a name matching neither counts as a
    // frame.
    return SpriteFrameCache::getInstance()->hasSpriteFrame(image.path) ||
           !FileUtils::getInstance()->isFileExist(image.path);
}

bool showImage(Node* node, const ImageRef& image)
{
    if (!node || image.empty())
        return false;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (isFrameImage(image))
            sprite->setSpriteFrame(image.path);
        else
            sprite->setTexture(image.path);
        return true;
    }
    return showWidgetImage(node, image);
}

} // namespace editor
} // namespace cocos2d
