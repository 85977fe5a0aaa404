#pragma once
#include "base/Ref.h"
#include "base/Types.h"
#include "math/Geometry.h"
#include "renderer/Image.h"

#include <string>
#include <sys/types.h>

struct SDL_Texture;

namespace cocos2d {

class Renderer;

// A picture that can be drawn.  It keeps a CPU copy of its pixels (hit tests read single texels)
// and uploads itself to whichever renderer draws it first.  A render-target texture lives on the
// renderer only; its pixels are read back on demand.
class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888, RGB888, A8, I8, AI88 };

    Texture2D();
    ~Texture2D() override;

    bool initWithImage(const Image& image);
    // Raw pixels, rows top first, tightly packed in the given format.
    bool initWithData(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    bool initWithData(const void* data, ssize_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh)
    {
        return initWithData(data, dataLen, format, pixelsWide, pixelsHigh,
                            Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)));
    }
    // A texture the renderer can draw into (RenderTexture, clipping).
    bool initAsRenderTarget(Renderer* renderer, int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    const Size& getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    // A number unique among living textures; never 0.
    GLuint getName() const { return _name; }
    bool hasPremultipliedAlpha() const { return false; }
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Alpha of texel (x, y), row 0 = top of the picture.  False (and alpha untouched) outside.
    bool getAlphaAt(int x, int y, GLubyte* alpha) const;
    // RGBA of texel (x, y), row 0 = top.  False outside.
    bool readPixel(int x, int y, Color4B* out) const;
    // The CPU copy (brought up to date first for a render target).
    const Image& getImage() const;

    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Renderer side.
    SDL_Texture* getSDLTexture(Renderer* renderer);
    bool isRenderTarget() const { return _target; }
    // Every pixel fully opaque (worked out once from the picture; never for a render target): such a
    // picture drawn at full opacity may replace what is under it instead of blending.
    bool isOpaque() const;
    void markTargetDirty() { _cpuStale = true; }
    void forgetRenderer(); // the renderer is going away and takes its textures with it

    // Finds a living texture by its name (the pixel-exact hit tests look textures up this way).
    static Texture2D* findByName(GLuint name);

private:
    void releaseSDLTexture();

    int _width = 0;
    int _height = 0;
    Size _contentSize;
    GLuint _name = 0;
    std::string _path;
    mutable Image _image;
    bool _target = false;
    mutable bool _cpuStale = false;
    bool _smooth = true;
    mutable signed char _opaque = -1; // -1 not yet known
    SDL_Texture* _sdl = nullptr;
    Renderer* _owner = nullptr;
};

} // namespace cocos2d
