#pragma once
#include "base/Types.h"
#include "math/Geometry.h"
#include "renderer/FrameCommands.h"
#include "renderer/FrameFingerprint.h"
#include "renderer/Image.h"

#include <SDL.h>

#include <cstdint>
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

// One primitive as the renderer handed it to SDL, for benchmarks that replay a frame's list with
// plain SDL calls on the same renderer.
struct DrawRecord {
    enum class Kind { COPY, FILL, GEOMETRY, CLIP, CLEAR };
    Kind kind = Kind::COPY;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};     // COPY
    SDL_FRect dst{0, 0, 0, 0};    // COPY, FILL (pixels of the target, top-left origin)
    SDL_Rect clip{0, 0, 0, 0};    // CLIP (w or h 0: none)
    double angle = 0;             // COPY, degrees clockwise about the centre of dst
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices; // GEOMETRY
    std::vector<int> indices;
};

// Draws through SDL_Renderer, on a window or on an offscreen software surface. Coordinates are
// design coordinates with the origin at the bottom left. A quad goes out the cheapest way SDL has
// for it: an upright or turned rectangle of a picture as one copy, a plain rectangle as a fill,
// without blending where it is opaque; anything else (skews, 3D squash, colour per vertex) as
// triangles, where consecutive draws sharing a texture and a blend mode make one SDL call.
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
    // A frame that draws only `area` of the last one (frame pixels, top-left origin): the area is
    // cleared and everything drawn into the frame until endFrame is clipped to it, the rest of the
    // picture stays. A whole frame when the last picture is not kept (see keepsFrame).
    void beginFrameIn(const SDL_Rect& area, const Color4B& clearColor = Color4B(0, 0, 0, 255));
    // In a frame drawn in part: another area to clear and draw into (false in a whole frame).
    bool nextFrameArea(const SDL_Rect& area, const Color4B& clearColor = Color4B(0, 0, 0, 255));
    void endFrame(); // draws everything batched so far; on a window also shows the frame
    // Whether the picture of the last frame stays to be drawn over in part: an offscreen surface
    // and the window surface of the software renderer keep theirs; a GL window draws into a
    // picture of its own, copied to the window at every frame.
    bool keepsFrame() const;
    // Whether a clip makes a stretched copy sample its picture differently (SDL's software
    // blitter), so a region redrawn must take such copies whole.
    bool clipResamples() const { return !_keepFrameTexture; }
    // Pixels the last frame drew (design units): all of the frame, or its areas drawn in part.
    long long getRedrawnPixels() const { return _redrawnPixels; }

    // Triangles in design coordinates; texture may be null for plain colour.
    void drawTriangles(Texture2D* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, const BlendFunc& blend);
    // A quad of one colour: corners bottom-left, bottom-right, top-left, top-right in design
    // coordinates with their texture coordinates (0..1, v = 0 at the top); texture may be null.
    void drawQuad(Texture2D* texture, const SDL_Vertex corners[4], const BlendFunc& blend);
    void flush();

    // Every quad as triangles, the way all drawing went before copies and fills; for comparing the
    // two in tests. Also switched on by QIX_RENDER_GEOMETRY_ONLY=1 in the environment.
    void setGeometryOnly(bool geometryOnly);
    bool isGeometryOnly() const { return _geometryOnly; }
    // Every primitive handed to SDL is also appended here until set back to null.
    void setRecorder(std::vector<DrawRecord>* records) { _records = records; }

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
    // Copies a rectangle of a texture of this renderer (rows top first, RGBA, width * 4 bytes a row),
    // drawing a static one into a scratch target to read it.  False, logged, when SDL cannot.
    bool readTexturePixels(SDL_Texture* texture, const SDL_Rect& rect, unsigned char* rgba);
    // Whether readTexturePixels works here (render targets are needed for a static texture).
    bool canReadTextures() const;

    // Textures uploaded here; the renderer lets them know when it goes away.
    void adoptTexture(Texture2D* texture) { _textures.insert(texture); }
    // A texture going away first sends what is held back of it, which SDL could not draw later.
    void dropTexture(Texture2D* texture);

    // Between these two nothing is drawn: every call only adds to a fingerprint of the frame,
    // which endFingerprint returns (see FrameFingerprint).
    void beginFingerprint();
    uint64_t endFingerprint();
    // The drawings of the last fingerprinted frame, in order (see FrameCommand).
    const std::vector<FrameCommand>& getFrameCommands() const { return _commands; }
    void swapFrameCommands(std::vector<FrameCommand>& other) { _commands.swap(other); }
    bool isFingerprinting() const { return _fingerprinting; }
    // Grows with everything that may change the picture on this renderer (drawing, clearing, a
    // new size, the other draw path), so a caller can tell whether what it drew is still there.
    uint64_t getChangeCount() const { return _changes; }

    unsigned getDrawCalls() const { return _drawCalls; }
    unsigned getTrianglesDrawn() const { return _triangles; }
    void resetStats() { _drawCalls = _triangles = 0; }

private:
    Renderer() = default;
    void applyClip();
    void setClipOnPixels(const SDL_Rect* clip, const SDL_Rect* part);
    int partMargin() const;
    void applyEnvironment();
    bool resizeSurface(int width, int height);
    SDL_Rect toPixels(const Rect& rect) const;
    SDL_FRect onWindowPixels(const SDL_FRect& r) const;
    bool checkedBounds(const SDL_Vertex* vertices, int vertexCount, float& minX, float& minY, float& maxX,
                       float& maxY) const;
    void fillRect(const SDL_Rect& r, SDL_Color c, SDL_BlendMode mode);
    void countRectangle(); // one SDL call of two triangles' worth went to the current target
    struct Copy {
        SDL_Texture* texture = nullptr;
        Texture2D* owner = nullptr;
        SDL_Rect src{0, 0, 0, 0};
        SDL_FRect dst{0, 0, 0, 0};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{255, 255, 255, 255};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Vertex corners[4];
        bool empty = false; // no area: nothing to draw
    };
    bool planCopy(Texture2D* texture, SDL_Texture* sdlTexture, const SDL_Vertex corners[4], SDL_BlendMode mode,
                  Copy& plan) const;
    void appendTriangles(SDL_Texture* sdlTexture, Texture2D* texture, SDL_BlendMode mode, const SDL_Vertex* vertices,
                         int vertexCount, const int* indices, int indexCount);
    void pendingCopyToBatch();
    void issueCopy(const Copy& c);
    void record(DrawRecord r);
    void fingerprintDraw(uint64_t kind, Texture2D* texture, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount, const BlendFunc& blend, bool resampled);
    void addFrameCommand(uint64_t hash, const SDL_Rect& bounds, bool resampled);
    SDL_Rect frameBounds(const SDL_Vertex* vertices, int vertexCount) const;
    bool stretchedCopy(Texture2D* texture, const SDL_Vertex corners[4], const BlendFunc& blend) const;
    bool bindFrame();
    void showFrame();
    void restoreTarget(SDL_Texture* previous);
    void presentWindow();
    bool outsidePart(float minX, float minY, float maxX, float maxY) const;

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
    // The last quad, held back as one copy: a next quad of the same picture and blend mode turns
    // both into one batch of triangles (one SDL call for a run of sprites sharing a sheet).
    Copy _pending;
    bool _copyPending = false;

    struct Target {
        Texture2D* texture;
        std::vector<SDL_Rect> clips;
    };
    std::vector<Target> _targets; // [0] = the frame itself
    std::unordered_set<Texture2D*> _textures;
    bool _geometryOnly = false;
    bool _copyTurned = true; // turned rectangles as copies (not on the software backend: see drawQuad)
    bool _snapRects = false; // a software window: rectangles to its pixel edges (see onWindowPixels)
    std::vector<DrawRecord>* _records = nullptr;
    FrameFingerprint _fingerprint;
    bool _fingerprinting = false;
    std::vector<FrameCommand> _commands;
    std::vector<SDL_Rect> _fingerprintClips; // of the frame itself, while fingerprinting
    int _fingerprintTargets = 0;              // targets pushed while fingerprinting
    FrameFingerprint _targetFingerprint;      // of everything drawn into them
    // Drawing in part (beginFrameIn): the area every clip of the frame is cut to.
    bool _inPart = false;
    SDL_Rect _part{0, 0, 0, 0};
    std::vector<SDL_Rect> _partsDrawn; // this frame's areas, for a software window's present
    long long _redrawnPixels = 0;
    // A GL window draws into this picture of the letter-boxed view's size, at the window's scale,
    // and copies it to the window at the end of the frame, so the picture outlives the present.
    bool _keepFrameTexture = false;
    bool _surfaceKept = false; // the surface drawn into outlives the present (software)
    SDL_Texture* _frameTexture = nullptr;
    int _frameW = 0, _frameH = 0;
    float _frameScaleX = 1, _frameScaleY = 1;
    bool _frameBound = false; // the frame's drawing goes into _frameTexture now
    bool _frameHeld = false;  // _frameTexture holds the last frame
    uint64_t _changes = 0;
    unsigned _drawCalls = 0;
    unsigned _triangles = 0;
};

} // namespace cocos2d
