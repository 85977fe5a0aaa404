/*
 * Turns picture files, encoded bytes or raw RGBA into one packed pixel buffer, and writes that
 * buffer out as PNG. Both file loaders read the whole file into memory and end in
 * initWithImageData, which decodes through the picture library and lets copySurface convert the
 * result. initWithRGBA skips the decoding and copies the pixels directly.
 */
#include "renderer/Image.h"

#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "renderer/ImageLibrary.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

#include <cstring>

namespace cocos2d {

namespace {

// Any decoded surface becomes tightly packed RGBA bytes.
bool copySurface(SDL_Surface* src, int& w, int& h, std::vector<unsigned char>& out)
{
    if (!src)
        return false;
    // The conversion makes a new surface, freed below; `src` stays with the caller to free.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return false;
    w = rgba->w;
    h = rgba->h;
    out.resize(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than w * 4, while the buffer has
    // no padding.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return w > 0 && h > 0;
}

} // namespace

bool Image::initWithImageFile(const std::string& filename)
{
    _path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (_path.empty())
        return false;
    Data data = FileUtils::getInstance()->getDataFromFile(_path);
    if (data.isNull())
        return false;
    if (!initWithImageData(data.getBytes(), data.getSize())) {
        log("Image: cannot decode %s", _path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageFileAt(const std::string& fullPath)
{
    _path = fullPath;
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file)
        return false;
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    // An empty file arrives here with size 0, is refused and is logged like a damaged one.
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: cannot decode %s", fullPath.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t size)
{
    // SDL takes the length as an int, so a larger size must be refused before the cast.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX))
        return false;
    const imagelib::Functions* pictures = imagelib::load();
    if (!pictures)
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw)
        return false;
    // The 1 hands `rw` to the loader, which closes it even when decoding fails; closing it here
    // too would free it twice.
    SDL_Surface* surface = pictures->Load_RW(rw, 1);
    bool ok = copySurface(surface, _width, _height, _pixels);
    if (surface)
        SDL_FreeSurface(surface);
    // A failed decode leaves the image empty, whereas the early returns above keep the earlier
    // picture.
    if (!ok) {
        _width = _height = 0;
        _pixels.clear();
    }
    return ok;
}

bool Image::initWithRGBA(const unsigned char* rgba, int width, int height)
{
    // The side limit bounds the buffer at 16384 * 16384 * 4 bytes, which is 1 GiB.
    if (!rgba || width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return false;
    _width = width;
    _height = height;
    _pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

bool Image::saveToFile(const std::string& path) const
{
    if (isEmpty())
        return false;
    const imagelib::Functions* pictures = imagelib::load();
    if (!pictures) {
        log("Image: cannot write %s: no picture library", path.c_str());
        return false;
    }
    // The surface borrows `_pixels` instead of copying them, so the buffer must outlive it, and
    // freeing the surface leaves the pixels alone. The cast is there because SDL takes a non-const
    // pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(_pixels.data()), _width,
                                                        _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return false;
    int rc = pictures->SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        log("Image: cannot write %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // A name looked up in vain before may exist now.
    FileUtils::getInstance()->purgeCachedEntries();
    return true;
}

} // namespace cocos2d
