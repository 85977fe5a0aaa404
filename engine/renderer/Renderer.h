#pragma once
#include "base/Types.h"
#include "math/Geometry.h"
#include "renderer/Image.h"

#include <SDL.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace cocos2d {

class Texture2D;

// How a drawn colour combines with what is already there.
struct BlendFunc {
    enum class Mode { ALPHA, ADDITIVE, NONE, MULTIPLY };
    Mode mode = Mode::ALPHA;
    bool operator==(const BlendFunc& o) const { return mode == o.mode; }
    bool operator!=(const BlendFunc& o) const { return mode != o.mode; }
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};

// Draws triangles through SDL_Renderer, on a window or on an offscreen software surface.
// Coordinates are design coordinates with the origin at the bottom left; consecutive draws that
// share a texture and a blend mode are batched into one SDL call.
class Renderer {
public:
    // An offscreen surface of the given size drawn by SDL's software renderer.
    static Renderer* createSoftware(int width, int height);
    // Wraps the renderer of a window; logical size = the design size (SDL letter-boxes).
    static Renderer* createForWindow(SDL_Window* window, int designWidth, int designHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* getSDLRenderer() const { return _sdl; }
    // Size in design units of what is drawn into right now (the frame or a pushed target).
    int getTargetWidth() const;
    int getTargetHeight() const;
    // On a window: the logical size. Offscreen: the surface takes the new size (the picture is
    // cleared and textures are uploaded again when next drawn).
    void setDesignSize(int width, int height);
    int getDesignWidth() const { return _designW; }
    int getDesignHeight() const { return _designH; }

    void clear(const Color4B& color = Color4B(0, 0, 0, 255));
    void beginFrame(const Color4B& clearColor = Color4B(0, 0, 0, 255));
    void endFrame(); // draws everything batched so far; on a window also shows the frame

    // Triangles in design coordinates; texture may be null for plain colour.
    void drawTriangles(Texture2D* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, const BlendFunc& blend);
    void flush();

    // Scissor rectangle in design coordinates of the current target; nested ones intersect.
    void pushClipRect(const Rect& rect);
    void popClipRect();

    // Draws into the texture until the matching pop.
    bool pushTarget(Texture2D* target);
    void popTarget();

    // Pixels of the current target (design coordinates, bottom-left origin for the point query).
    bool readPixel(int x, int y, Color4B* out);
    Image captureImage(); // the whole current target, row 0 = top
    bool saveToPNG(const std::string& path);
    void readTargetPixels(SDL_Texture* target, int width, int height, Image& out);

    // Textures uploaded here; the renderer lets them know when it goes away.
    void adoptTexture(Texture2D* texture) { _textures.insert(texture); }
    void dropTexture(Texture2D* texture) { _textures.erase(texture); }

    unsigned getDrawCalls() const { return _drawCalls; }
    unsigned getTrianglesDrawn() const { return _triangles; }
    void resetStats() { _drawCalls = _triangles = 0; }

private:
    Renderer() = default;
    void applyClip();
    bool resizeSurface(int width, int height);
    SDL_Rect toPixels(const Rect& rect) const;

    SDL_Renderer* _sdl = nullptr;
    SDL_Surface* _surface = nullptr; // software backend only
    bool _window = false;
    int _designW = 0;
    int _designH = 0;

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _batchTexture = nullptr;
    Texture2D* _batchOwner = nullptr;
    SDL_BlendMode _batchBlend = SDL_BLENDMODE_BLEND;

    struct Target {
        Texture2D* texture;
        std::vector<SDL_Rect> clips;
    };
    std::vector<Target> _targets; // [0] = the frame itself
    std::unordered_set<Texture2D*> _textures;
    unsigned _drawCalls = 0;
    unsigned _triangles = 0;
};

} // namespace cocos2d
