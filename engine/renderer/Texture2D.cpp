/*
 * Keeps a picture's pixels in memory, on an SDL renderer or as a drawing to be run, and moves them
 * as drawing and reading demand. The init methods check their input, call reset and then record
 * the new source; getSDLTexture later uploads the pixels and may drop the copy in memory.
 * Whole-picture reads try _image first, then the renderer, then the drawing. _sdl and _owner are
 * set and cleared as a pair, and pixels that exist only on a renderer must be fetched before that
 * happens. A mutex-guarded table finds living textures by name.
 */
#include "renderer/Texture2D.h"

#include <atomic>

#include "base/ccLog.h"
#include "renderer/DrawPixelFormat.h"
#include "renderer/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace cocos2d {

namespace {

// A function-local static, so the lock exists before its first use even during static
// initialisation. registry() is used only with this lock held.
std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

std::unordered_map<GLuint, Texture2D*>& registry()
{
    static std::unordered_map<GLuint, Texture2D*> textures;
    return textures;
}

// Callers hold the registry lock, since the counter has no guard of its own. When it wraps to 0 it
// steps on to 1, so 0 is never handed out.
GLuint nextName()
{
    static GLuint counter = 0;
    if (++counter == 0)
        ++counter;
    return counter;
}

int bytesPerPixel(Texture2D::PixelFormat format)
{
    switch (format) {
    case Texture2D::PixelFormat::RGBA8888: return 4;
    case Texture2D::PixelFormat::RGB888: return 3;
    case Texture2D::PixelFormat::AI88: return 2;
    case Texture2D::PixelFormat::A8:
    case Texture2D::PixelFormat::I8: return 1;
    }
    return 4;
}

// The index starts at 3, the first pixel's alpha, and steps by 4 until a value other than 255
// turns up. An empty image counts as not opaque.
bool everyPixelOpaque(const Image& image)
{
    const unsigned char* p = image.getData();
    bool all = !image.isEmpty();
    for (size_t i = 3, n = image.getDataLen(); all && i < n; i += 4)
        all = p[i] == 255;
    return all;
}

// The picture's RGBA rows into a texture in RGBA or in the offscreen layout; converted a band of
// rows at a time, so the converted copy stays small however large the picture.
bool upload(SDL_Texture* texture, Uint32 format, const Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    const int pitch = w * 4;
    if (format == SDL_PIXELFORMAT_RGBA32)
        return SDL_UpdateTexture(texture, nullptr, image.getData(), pitch) == 0;
    // A band is as many whole rows as fit in 256 KB, but at least one: a picture 1024 wide has a
    // pitch of 4096, so 64 rows, and 150 rows go up as 64, 64 and 22. The width must not be 0,
    // which getSDLTexture ensures by refusing empty images.
    const int band = std::max(1, std::min(h, (256 * 1024) / pitch));
    std::vector<unsigned char> converted(static_cast<size_t>(band) * pitch);
    for (int y = 0; y < h; y += band) {
        const int rows = std::min(band, h - y);
        const unsigned char* from = image.getData() + static_cast<size_t>(y) * pitch;
        const SDL_Rect rect{0, y, w, rows};
        rgbaToOffscreen(from, converted.data(), static_cast<size_t>(w) * rows);
        if (SDL_UpdateTexture(texture, &rect, converted.data(), pitch) != 0)
            return false;
    }
    return true;
}

} // namespace

Texture2D::Texture2D()
{
    markContentChanged();
    std::lock_guard<std::mutex> lock(registryMutex());
    // After the counter wraps, numbers still held by living textures are skipped. Choosing and
    // registering happen under one lock, or two threads could settle on the same name.
    do {
        _name = nextName();
    } while (registry().count(_name));
    registry()[_name] = this;
}

Texture2D::~Texture2D()
{
    releaseSDLTexture();
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().erase(_name);
}

Texture2D* Texture2D::findByName(GLuint name)
{
    std::lock_guard<std::mutex> lock(registryMutex());
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void Texture2D::markContentChanged()
{
    static std::atomic<uint64_t> versions{0};
    _contentVersion = ++versions;
}

// Back to a blank picture of the given size; the name and the filter choice survive. The
// renderer's texture is destroyed without saving its pixels, and the alpha plane and known opacity
// go too, as they describe the old picture.
void Texture2D::reset(int pixelsWide, int pixelsHigh)
{
    markContentChanged();
    releaseSDLTexture();
    _image = Image();
    _alpha.clear();
    _alpha.shrink_to_fit();
    _drawing = nullptr;
    _width = pixelsWide;
    _height = pixelsHigh;
    _contentSize = Size(static_cast<float>(_width), static_cast<float>(_height));
    _path.clear();
    _target = false;
    _opaque = -1;
}

bool Texture2D::initWithImage(const Image& image)
{
    return initWithImage(Image(image));
}

bool Texture2D::initWithImage(Image&& image)
{
    if (image.isEmpty())
        return false;
    reset(image.getWidth(), image.getHeight());
    _path = image.getFilePath();
    _image = std::move(image);
    return true;
}

bool Texture2D::initWithDrawing(int pixelsWide, int pixelsHigh, Drawing drawing)
{
    if (!drawing || pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > 16384 || pixelsHigh > 16384)
        return false;
    reset(pixelsWide, pixelsHigh);
    _drawing = std::move(drawing);
    return true;
}

bool Texture2D::isOpaque() const
{
    if (_target)
        return false;
    if (_opaque < 0) {
        // Pixels are fetched only when none are held here, which may run the drawing. If nothing
        // can be fetched, "not opaque" is remembered until the next reset.
        const Image pixels = _image.isEmpty() ? getImage() : Image();
        const Image& image = _image.isEmpty() ? pixels : _image;
        _opaque = everyPixelOpaque(image) ? 1 : 0;
    }
    return _opaque == 1;
}

bool Texture2D::initWithData(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                             const Size& contentSize)
{
    if (!data || pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > 16384 || pixelsHigh > 16384)
        return false;
    const int bpp = bytesPerPixel(format);
    const size_t needed = static_cast<size_t>(pixelsWide) * pixelsHigh * bpp;
    // The sign is tested before the cast, which would turn a negative length into a huge one. A 10
    // x 4 RGB888 picture needs 10 * 4 * 3 = 120 bytes, so 119 are refused, while extra bytes are
    // ignored.
    if (dataLen < 0 || static_cast<size_t>(dataLen) < needed) {
        log("Texture2D: %zd bytes given, %zu needed", dataLen, needed);
        return false;
    }
    const auto* src = static_cast<const unsigned char*>(data);
    std::vector<unsigned char> rgba(static_cast<size_t>(pixelsWide) * pixelsHigh * 4);
    for (size_t i = 0, n = static_cast<size_t>(pixelsWide) * pixelsHigh; i < n; ++i) {
        const unsigned char* p = src + i * bpp;
        unsigned char* q = rgba.data() + i * 4;
        switch (format) {
        case PixelFormat::RGBA8888: q[0] = p[0]; q[1] = p[1]; q[2] = p[2]; q[3] = p[3]; break;
        case PixelFormat::RGB888: q[0] = p[0]; q[1] = p[1]; q[2] = p[2]; q[3] = 255; break;
        case PixelFormat::AI88: q[0] = q[1] = q[2] = p[0]; q[3] = p[1]; break;
        case PixelFormat::A8: q[0] = q[1] = q[2] = 255; q[3] = p[0]; break;
        case PixelFormat::I8: q[0] = q[1] = q[2] = p[0]; q[3] = 255; break;
        }
    }
    Image image;
    image.initWithRGBA(rgba.data(), pixelsWide, pixelsHigh);
    if (!initWithImage(std::move(image)))
        return false;
    // Set last, because initWithImage resets the content size to the pixel size.
    _contentSize = contentSize;
    return true;
}

bool Texture2D::initAsRenderTarget(Renderer* renderer, int pixelsWide, int pixelsHigh)
{
    if (!renderer || pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > 16384 || pixelsHigh > 16384)
        return false;
    // The size stays 0 x 0 until SDL has made the texture, so after a failure inside() rejects
    // every coordinate.
    reset(0, 0);
    SDL_Renderer* sdl = renderer->getSDLRenderer();
    _sdl = SDL_CreateTexture(sdl, texturePixelFormat(sdl), SDL_TEXTUREACCESS_TARGET, pixelsWide, pixelsHigh);
    if (!_sdl) {
        log("Texture2D: cannot create a render target: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    _owner = renderer;
    renderer->adoptTexture(this);
    _width = pixelsWide;
    _height = pixelsHigh;
    _contentSize = Size(static_cast<float>(_width), static_cast<float>(_height));
    _target = true;
    return true;
}

bool Texture2D::readableOnRenderer() const
{
    return _sdl && _owner && _owner->canReadTextures();
}

bool Texture2D::readBack(int x, int y, int width, int height, unsigned char* rgba) const
{
    return readableOnRenderer() && _owner->readTexturePixels(_sdl, SDL_Rect{x, y, width, height}, rgba);
}

// A readable renderer is preferred to the drawing, and a failed read there gives an empty image
// rather than falling back. A drawing of the wrong size is dropped because callers index the
// result by _width and _height.
Image Texture2D::getImage() const
{
    if (!_image.isEmpty())
        return _image;
    Image image;
    if (readableOnRenderer()) {
        std::vector<unsigned char> pixels(static_cast<size_t>(_width) * _height * 4, 0);
        if (readBack(0, 0, _width, _height, pixels.data()))
            image.initWithRGBA(pixels.data(), _width, _height);
    } else if (_drawing) {
        image = _drawing();
        if (image.getWidth() != _width || image.getHeight() != _height) {
            log("Texture2D: a drawing gave %dx%d pixels for a %dx%d picture", image.getWidth(), image.getHeight(),
                _width, _height);
            image = Image();
        }
    }
    return image;
}

bool Texture2D::getAlphaAt(int x, int y, GLubyte* alpha) const
{
    if (!inside(x, y))
        return false;
    GLubyte a = 0;
    if (!_image.isEmpty()) {
        // Four bytes per pixel, alpha last: with a width of 100, texel (5, 2) is pixel 205 and its
        // alpha is byte 823.
        a = _image.getData()[(static_cast<size_t>(y) * _width + x) * 4 + 3];
    } else if (_target) {
        // A target's contents change as it is drawn into, so its alpha is read afresh each time
        // and no plane is kept.
        Color4B c;
        if (!readPixel(x, y, &c))
            return false;
        a = c.a;
    } else if (_opaque == 1) {
        a = 255;
    } else {
        if (_alpha.empty()) {
            const Image image = getImage();
            if (image.isEmpty())
                return false;
            const unsigned char* p = image.getData();
            _alpha.resize(static_cast<size_t>(_width) * _height);
            for (size_t i = 0; i < _alpha.size(); ++i)
                _alpha[i] = p[i * 4 + 3];
        }
        a = _alpha[static_cast<size_t>(y) * _width + x];
    }
    if (alpha)
        *alpha = a;
    return true;
}

bool Texture2D::readPixel(int x, int y, Color4B* out) const
{
    if (!inside(x, y))
        return false;
    unsigned char p[4] = {0, 0, 0, 0};
    if (!_image.isEmpty()) {
        std::memcpy(p, _image.getData() + (static_cast<size_t>(y) * _width + x) * 4, 4);
    } else if (readableOnRenderer()) {
        if (!readBack(x, y, 1, 1, p))
            return false;
    } else {
        // A drawing not on a renderer (or on one that cannot read it back): keep what was drawn
        // for the reads that usually follow, until the picture is uploaded.
        _image = getImage();
        if (_image.isEmpty())
            return false;
        std::memcpy(p, _image.getData() + (static_cast<size_t>(y) * _width + x) * 4, 4);
    }
    if (out)
        *out = Color4B(p[0], p[1], p[2], p[3]);
    return true;
}

void Texture2D::setAntiAliasTexParameters()
{
    _smooth = true;
    markContentChanged();
    if (_sdl)
        SDL_SetTextureScaleMode(_sdl, SDL_ScaleModeLinear);
}

void Texture2D::setAliasTexParameters()
{
    _smooth = false;
    markContentChanged();
    if (_sdl)
        SDL_SetTextureScaleMode(_sdl, SDL_ScaleModeNearest);
}

SDL_Texture* Texture2D::getSDLTexture(Renderer* renderer)
{
    if (!renderer)
        return nullptr;
    if (_sdl && _owner == renderer)
        return _sdl;
    if (_target)
        return nullptr; // a render target belongs to the renderer that made it
    if (_image.isEmpty() && !_drawing && _sdl)
        _image = getImage(); // from the other renderer, before it lets the texture go
    releaseSDLTexture();
    const Image drawn = _image.isEmpty() ? getImage() : Image();
    const Image& pixels = _image.isEmpty() ? drawn : _image;
    if (pixels.isEmpty())
        return nullptr;
    const Uint32 format = texturePixelFormat(renderer->getSDLRenderer());
    _sdl = SDL_CreateTexture(renderer->getSDLRenderer(), format, SDL_TEXTUREACCESS_STATIC, _width, _height);
    if (!_sdl || !upload(_sdl, format, pixels)) {
        log("Texture2D: cannot upload %dx%d: %s", _width, _height, SDL_GetError());
        // Destroyed directly: _owner is not set yet, so releaseSDLTexture would clear the pointer
        // without destroying the texture.
        if (_sdl)
            SDL_DestroyTexture(_sdl);
        _sdl = nullptr;
        return nullptr;
    }
    SDL_SetTextureBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(_sdl, _smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    _owner = renderer;
    renderer->adoptTexture(this);
    // Must come before _image is emptied below, as pixels may refer to it. Working it out now also
    // saves a read back later.
    if (_opaque < 0)
        _opaque = everyPixelOpaque(pixels) ? 1 : 0;
    if (renderer->canReadTextures())
        _image = Image();
    return _sdl;
}

void Texture2D::forgetRenderer()
{
    // Needs _sdl and _owner still set, because getImage reads through them.
    if (_sdl && _image.isEmpty() && (_target || !_drawing))
        _image = getImage();
    _target = false; // from now on a plain picture that can be uploaded again
    // The renderer would destroy its SDL textures itself; one by one here, so the pixels taken
    // back replace those it held rather than adding to them.
    if (_sdl)
        SDL_DestroyTexture(_sdl);
    _sdl = nullptr;
    _owner = nullptr;
}

// Tells the owner first, as the counterpart of adoptTexture, then destroys the texture. The pixels
// are not saved: a caller that still needs them fetches them beforehand, as getSDLTexture does.
void Texture2D::releaseSDLTexture()
{
    if (_owner) {
        _owner->dropTexture(this);
        if (_sdl)
            SDL_DestroyTexture(_sdl);
    }
    _sdl = nullptr;
    _owner = nullptr;
}

} // namespace cocos2d
