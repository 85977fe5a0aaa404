#pragma once
// The bare-SDL reference of the frame benchmarks: a frame's list of primitives, as the client's
// renderer handed it to SDL, taken once and drawn again with nothing but SDL calls on the same SDL
// renderer (upright copies through SDL_RenderCopyF, turned or flipped ones through
// SDL_RenderCopyExF, rectangles through SDL_RenderFillRectF, triangles through
// SDL_RenderGeometry). What the client does beyond these calls (visiting the nodes, their
// transforms, choosing the primitive, batching) is the difference between its frame and this one.
// SDL's software backend sends every SDL_RenderCopyExF, even one at angle 0 without a flip,
// through its rotating path, which costs far more. Only the frame's own target is taken: drawing
// into textures (render textures, clipping masks) is not in the list.
#include "2d/Node.h"
#include "math/AffineTransform.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace benchbare {

// One frame of `root` drawn the client's way (on a window it is also presented). A call of its
// own, so that a profiler can collect it alone (callgrind --toggle-collect='benchbare::clientFrame*',
// beside 'benchbare::drawBare*').
[[gnu::noinline]] inline void clientFrame(cocos2d::Renderer* renderer, cocos2d::Node* root)
{
    renderer->beginFrame();
    root->visit(renderer, cocos2d::AffineTransform::IDENTITY, 0);
    renderer->endFrame();
}

// The primitives of one client frame of `root`, which is drawn once to take them.
inline std::vector<cocos2d::DrawRecord> recordedList(cocos2d::Renderer* renderer, cocos2d::Node* root)
{
    std::vector<cocos2d::DrawRecord> list;
    renderer->setRecorder(&list);
    clientFrame(renderer, root);
    renderer->setRecorder(nullptr);
    return list;
}

[[gnu::noinline]] inline void drawBare(SDL_Renderer* sdl, const std::vector<cocos2d::DrawRecord>& list)
{
    using Kind = cocos2d::DrawRecord::Kind;
    for (const cocos2d::DrawRecord& d : list) {
        switch (d.kind) {
        case Kind::CLEAR:
            SDL_RenderSetClipRect(sdl, nullptr);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderClear(sdl);
            break;
        case Kind::CLIP:
            SDL_RenderSetClipRect(sdl, d.clip.w > 0 && d.clip.h > 0 ? &d.clip : nullptr);
            break;
        case Kind::FILL:
            SDL_SetRenderDrawBlendMode(sdl, d.blend);
            SDL_SetRenderDrawColor(sdl, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderFillRectF(sdl, &d.dst);
            break;
        case Kind::COPY:
            SDL_SetTextureBlendMode(d.texture, d.blend);
            SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
            SDL_SetTextureAlphaMod(d.texture, d.color.a);
            if (d.angle == 0 && d.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(sdl, d.texture, &d.src, &d.dst);
            else
                SDL_RenderCopyExF(sdl, d.texture, &d.src, &d.dst, d.angle, nullptr, d.flip);
            break;
        case Kind::GEOMETRY:
            if (d.texture)
                SDL_SetTextureBlendMode(d.texture, d.blend);
            else
                SDL_SetRenderDrawBlendMode(sdl, d.blend);
            SDL_RenderGeometry(sdl, d.texture, d.vertices.data(), static_cast<int>(d.vertices.size()),
                               d.indices.data(), static_cast<int>(d.indices.size()));
            break;
        }
    }
}

// Whether anything textured is in the list: a frame of the client without one is a frame whose
// pictures were not found, not the frame the benchmark names.
inline bool drawsPictures(const std::vector<cocos2d::DrawRecord>& list)
{
    for (const cocos2d::DrawRecord& d : list)
        if (d.texture)
            return true;
    return false;
}

// The list's copies, fills and triangle batches as counters of the benchmark.
inline void countList(benchmark::State& state, const std::vector<cocos2d::DrawRecord>& list)
{
    int copies = 0, fills = 0, geometry = 0;
    for (const cocos2d::DrawRecord& d : list) {
        copies += d.kind == cocos2d::DrawRecord::Kind::COPY;
        fills += d.kind == cocos2d::DrawRecord::Kind::FILL;
        geometry += d.kind == cocos2d::DrawRecord::Kind::GEOMETRY;
    }
    state.counters["copies"] = copies;
    state.counters["fills"] = fills;
    state.counters["geometry"] = geometry;
}

// With QIX_BARE_FRAME=<prefix> (run one benchmark), the frame as the client drew it and as the
// bare calls drew it are saved as <prefix>-client.png and <prefix>-bare.png to be compared by eye.
inline void saveFrame(cocos2d::Renderer* renderer, const char* drawn)
{
    if (const char* prefix = std::getenv("QIX_BARE_FRAME"); prefix && *prefix)
        renderer->saveToPNG(std::string(prefix) + "-" + drawn + ".png");
}

// The bare reference of a frame benchmark: the list of the client's next frame of `root` (after
// one frame that uploads what is new) drawn every iteration with bare SDL calls, then flushed as
// the client's frame ends (and presented on a window).
inline void bareFrames(benchmark::State& state, cocos2d::Renderer* renderer, cocos2d::Node* root, bool present)
{
    clientFrame(renderer, root);
    const std::vector<cocos2d::DrawRecord> list = recordedList(renderer, root);
    saveFrame(renderer, "client");
    if (!drawsPictures(list)) {
        state.SkipWithError("the frame draws no picture (are the resources there?)");
        return;
    }
    SDL_Renderer* sdl = renderer->getSDLRenderer();
    for (auto _ : state) {
        drawBare(sdl, list);
        if (present)
            SDL_RenderPresent(sdl);
        else
            SDL_RenderFlush(sdl);
    }
    saveFrame(renderer, "bare");
    countList(state, list);
}

// The client's side of the same comparison: the frame that bareFrames takes, held still (nothing
// updated) and drawn the client's way every iteration, so that what differs from the bare list is
// only what the client does to draw it, not what changes from frame to frame.
inline void stillFrames(benchmark::State& state, cocos2d::Renderer* renderer, cocos2d::Node* root)
{
    clientFrame(renderer, root);
    for (auto _ : state)
        clientFrame(renderer, root);
    state.counters["draw_calls"] = renderer->getDrawCalls();
}

} // namespace benchbare
