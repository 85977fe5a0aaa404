#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace cocos2d {

// One drawing of a frame as the fingerprint saw it: a hash of what it draws (primitive, texture
// at its content version, blend mode, the clip in force) and the pixels of the frame it may touch
// (top-left origin, already cut to its clip and the frame; empty when it shows nowhere). Work inside
// a pushed target counts as one drawing over the whole frame.
struct FrameCommand {
    uint64_t hash = 0;
    SDL_Rect bounds{0, 0, 0, 0};
    // A copy whose picture is stretched: SDL's software blitter samples such a copy differently
    // when a clip cuts it, so a redrawn region must take it whole.
    bool resampled = false;

    bool operator==(const FrameCommand& o) const
    {
        return hash == o.hash && bounds.x == o.bounds.x && bounds.y == o.bounds.y && bounds.w == o.bounds.w &&
               bounds.h == o.bounds.h;
    }
    bool operator!=(const FrameCommand& o) const { return !(*this == o); }
};

// The parts of the frame that differ between two frames' drawings: the old and the new bounds of
// every drawing that changed (pairwise when both frames have as many drawings, else everything
// between their common beginning and end). Outside them every pixel is covered by the same
// drawings in the same order, so it shows the same. Overlapping parts are joined, and beyond
// `most` parts the two whose joining adds least; with `wholeResampled` a part also takes in every
// stretched copy of `now` it cuts. None when nothing visible changed.
std::vector<SDL_Rect> changedFrameAreas(const std::vector<FrameCommand>& before, const std::vector<FrameCommand>& now,
                                        bool wholeResampled, size_t most = 4);

} // namespace cocos2d
