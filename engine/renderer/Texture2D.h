#pragma once
#include "base/Ref.h"
#include "base/Types.h"
#include "math/Geometry.h"
#include "renderer/Image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

struct SDL_Texture;

namespace cocos2d {

class Renderer;

// A picture that can be drawn.  It uploads itself to whichever renderer draws it first and from
// then on keeps no copy of its pixels where the renderer can give them back (SDL's software
// renderer keeps its own copy, so a second one would double the memory of every picture): reads
// of its pixels go to the renderer, a hit test's first read keeps an alpha plane (none for an
// opaque picture).  Before its renderer goes away the texture takes its pixels back.  A picture
// made from a drawing keeps no pixels at all: they are drawn when first needed and again whenever
// they are needed after that.  A render-target texture lives on the renderer only.
class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888, RGB888, A8, I8, AI88 };
    // Draws the whole picture; must give the same pixels every time and a picture of the size given.
    using Drawing = std::function<Image()>;

    Texture2D();
    ~Texture2D() override;

    bool initWithImage(const Image& image);
    bool initWithImage(Image&& image);
    // A picture of the given size drawn only when it is drawn on screen or its pixels are read.
    bool initWithDrawing(int pixelsWide, int pixelsHigh, Drawing drawing);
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
    // A copy of the whole picture, wherever its pixels are (empty when they cannot be had).
    Image getImage() const;
    // Whether the texture itself holds a full copy of its pixels (tests; memory figures).
    bool holdsPixels() const { return !_image.isEmpty(); }

    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Renderer side.
    SDL_Texture* getSDLTexture(Renderer* renderer);
    bool isRenderTarget() const { return _target; }
    // Every pixel fully opaque (worked out once from the picture; never for a render target): such a
    // picture drawn at full opacity may replace what is under it instead of blending.
    bool isOpaque() const;
    // The renderer is going away and takes its textures with it: the pixels come back here first
    // (unless the texture has a drawing for them).
    void forgetRenderer();

    // Changes whenever what the texture shows may have changed (new pixels, a new filter, drawing
    // into it as a target); unique across all textures, so a frame that shows the same textures
    // at the same versions shows the same pixels.
    uint64_t getContentVersion() const { return _contentVersion; }
    void markContentChanged();

    // Finds a living texture by its name (the pixel-exact hit tests look textures up this way).
    static Texture2D* findByName(GLuint name);

private:
    void reset(int pixelsWide, int pixelsHigh);
    void releaseSDLTexture();
    bool readableOnRenderer() const;
    bool readBack(int x, int y, int width, int height, unsigned char* rgba) const;
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }

    int _width = 0;
    int _height = 0;
    Size _contentSize;
    GLuint _name = 0;
    std::string _path;
    // The full pixels, while no renderer or drawing can give them (before the first upload, after
    // a renderer went away, or on a renderer that cannot read its textures back).
    mutable Image _image;
    mutable std::vector<unsigned char> _alpha; // made by the first hit test that finds no _image
    Drawing _drawing;
    bool _target = false;
    bool _smooth = true;
    mutable signed char _opaque = -1; // -1 not yet known
    SDL_Texture* _sdl = nullptr;
    Renderer* _owner = nullptr;
    uint64_t _contentVersion = 0;
};

} // namespace cocos2d
