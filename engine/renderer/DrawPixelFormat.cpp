#include "renderer/DrawPixelFormat.h"

namespace cocos2d {

namespace {

#if SDL_BYTEORDER == SDL_LIL_ENDIAN
// In memory an ARGB8888 pixel is B, G, R, A: the two layouts differ only in where red and blue sit.
void swapRedAndBlue(const unsigned char* from, unsigned char* to, size_t count)
{
    for (size_t i = 0; i < count * 4; i += 4) {
        const unsigned char r = from[i], g = from[i + 1], b = from[i + 2], a = from[i + 3];
        to[i] = b;
        to[i + 1] = g;
        to[i + 2] = r;
        to[i + 3] = a;
    }
}
#else
void convert(Uint32 fromFormat, const unsigned char* from, Uint32 toFormat, unsigned char* to, size_t count)
{
    // One row at a time: SDL takes a row's width as an int.
    const size_t row = 1 << 20;
    for (size_t done = 0; done < count; done += row) {
        const int n = static_cast<int>(count - done < row ? count - done : row);
        SDL_ConvertPixels(n, 1, fromFormat, from + done * 4, n * 4, toFormat, to + done * 4, n * 4);
    }
}
#endif

} // namespace

void rgbaToOffscreen(const unsigned char* from, unsigned char* to, size_t count)
{
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    swapRedAndBlue(from, to, count);
#else
    convert(SDL_PIXELFORMAT_RGBA32, from, kOffscreenPixelFormat, to, count);
#endif
}

void offscreenToRGBA(const unsigned char* from, unsigned char* to, size_t count)
{
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    swapRedAndBlue(from, to, count);
#else
    convert(kOffscreenPixelFormat, from, SDL_PIXELFORMAT_RGBA32, to, count);
#endif
}

} // namespace cocos2d
