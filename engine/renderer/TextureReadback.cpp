/*
 * Finds the texture by its GL name and copies one texel's colour out as four bytes in RGBA order.
 */
#include "renderer/TextureReadback.h"

namespace cocos2d {

bool readTexturePixel(GLuint textureName, int x, int y, unsigned char rgba[4])
{
    Texture2D* texture = Texture2D::findByName(textureName);
    Color4B c;
    if (!texture || !rgba || !texture->readPixel(x, y, &c))
        return false;
    rgba[0] = c.r;
    rgba[1] = c.g;
    rgba[2] = c.b;
    rgba[3] = c.a;
    return true;
}

} // namespace cocos2d
