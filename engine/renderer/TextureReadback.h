#pragma once
#include "renderer/Texture2D.h"

namespace cocos2d {

// Read-back of one texel of a texture named by Texture2D::getName(), in the manner of reading a
// pixel from a framebuffer the texture is attached to: rgba receives 4 bytes.  Row 0 is the top
// row of the picture.  False for an unknown name or a point outside the texture.
bool readTexturePixel(GLuint textureName, int x, int y, unsigned char rgba[4]);

} // namespace cocos2d
