#pragma once

#include <cstddef>
#include <cstdint>

namespace cocos2d {

// A hash of everything a frame hands the renderer (primitives, textures at their content
// versions, clips, targets, clears), in order. Two frames with the same fingerprint show the same
// picture, so a frame equal to the one on screen need not be drawn again.
class FrameFingerprint {
public:
    void reset() { _hash = kSeed; }
    void add(uint64_t word)
    {
        _hash ^= word + 0x9e3779b97f4a7c15ull + (_hash << 6) + (_hash >> 2);
        _hash *= 0xff51afd7ed558ccdull;
    }
    void addBytes(const void* data, size_t length);
    uint64_t value() const { return _hash; }

private:
    static constexpr uint64_t kSeed = 0xcbf29ce484222325ull;
    uint64_t _hash = kSeed;
};

} // namespace cocos2d
