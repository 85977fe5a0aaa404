/*
 * Supplies the window's icon surface, from a file in the resources if one loads, otherwise drawn
 * by calculation. The drawing tests sample points of each pixel against simple shapes and turns
 * the hit counts into colour and opacity. Each surface returned belongs to the caller.
 */
#include "platform/WindowIcon.h"

#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "renderer/ImageLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace cocos2d {
namespace windowicon {

namespace {

// Projects the point on the line and clamps the position t to the segment's ends. For a segment
// from (0,0) to (10,0) and the point (13,4), t is 1.3, clamped to 1, and the distance is 5. The
// two ends must differ, or the division is by zero.
float distanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// How the emblem covers one point, in units of the icon's size (0..1 across): the disc, and the
// letter on it (a ring with a tail to the lower right).
void coverage(float x, float y, bool& inDisc, bool& inLetter)
{
    const float fromCentre = std::hypot(x - 0.5f, y - 0.5f);
    inDisc = fromCentre <= 0.48f;
    const float fromRing = std::hypot(x - 0.5f, y - 0.47f);
    inLetter = (fromRing >= 0.2f && fromRing <= 0.32f) || distanceToSegment(x, y, 0.56f, 0.58f, 0.8f, 0.84f) <= 0.06f;
}

} // namespace

SDL_Surface* drawEmblem(int size)
{
    size = std::clamp(size, 8, 256);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("window icon: cannot make a surface: %s", SDL_GetError());
        return nullptr;
    }
    const SDL_Color disc{20, 110, 60, 255}, letter{240, 200, 70, 255};
    constexpr int kSamples = 4; // per axis, to smooth the edges
    SDL_LockSurface(surface);
    for (int row = 0; row < size; ++row) {
        // Rows are found through the pitch, which is in bytes and may be larger than size * 4.
        auto* pixels = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + row * surface->pitch);
        for (int col = 0; col < size; ++col) {
            int discHits = 0, letterHits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    bool inDisc = false, inLetter = false;
                    // Samples sit at the middle of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel; dividing by size gives the 0..1 units coverage expects.
                    coverage((col + (sx + 0.5f) / kSamples) / size, (row + (sy + 0.5f) / kSamples) / size, inDisc,
                             inLetter);
                    discHits += inDisc;
                    letterHits += inDisc && inLetter;
                }
            // The letter's share is taken of the disc hits alone, so rim pixels keep their full
            // colour and only alpha fades. With 8 disc hits and 2 letter hits, share is 0.25, red
            // is 20 + 220 * 0.25 = 75 and alpha is 8 * 255 / 16 = 127.
            const float share = discHits ? static_cast<float>(letterHits) / discHits : 0.0f;
            auto mix = [share](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * share)); };
            const Uint8 alpha = static_cast<Uint8>(discHits * 255 / (kSamples * kSamples));
            pixels[col] = SDL_MapRGBA(surface->format, mix(disc.r, letter.r), mix(disc.g, letter.g),
                                      mix(disc.b, letter.b), alpha);
        }
    }
    SDL_UnlockSurface(surface);
    return surface;
}

SDL_Surface* loadIconFile(const std::string& resourceRoot)
{
    std::string path = resourceRoot;
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += kIconFile;
    struct stat info {};
    // A missing icon is a normal case and gives null without a log line.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    // Only an icon file that is there loads the picture library.
    const imagelib::Functions* pictures = imagelib::load();
    if (!pictures) {
        log("window icon: cannot read %s: no picture library", path.c_str());
        return nullptr;
    }
    SDL_Surface* surface = pictures->Load(path.c_str());
    if (!surface)
        log("window icon: cannot read %s: %s", path.c_str(), SDL_GetError());
    return surface;
}

SDL_Surface* createIconSurface()
{
    if (SDL_Surface* file = loadIconFile(FileUtils::getInstance()->getResourceRoot()))
        return file;
    return drawEmblem();
}

} // namespace windowicon
} // namespace cocos2d
