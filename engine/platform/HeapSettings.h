#pragma once

namespace cocos2d {

// The C library's heap set for a program that draws a window: freed memory is kept for reuse
// instead of being handed back to the system and asked for again within the same frame (a GL
// driver allocates and frees buffers at every present), and blocks below kMmapThreshold come
// from the heap rather than from mappings of their own. Called first thing in main.
namespace heapsettings {

constexpr int kTrimThreshold = 256 << 20;
constexpr int kMmapThreshold = 64 << 20;

void apply();
// The library's own defaults again (benchmarks compare the two).
void restoreDefaults();

} // namespace heapsettings
} // namespace cocos2d
