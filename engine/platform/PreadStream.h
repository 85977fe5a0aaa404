#pragma once

#include <string>

struct SDL_RWops;

namespace cocos2d {

// A read-only stream over a file for a reader that jumps about a large file and wants few bytes at
// each place, such as a font library loading glyphs. Small reads are served from blocks of
// kPreadStreamBlockBytes read once (pread) and kept, at most kPreadStreamBlocks of them (the least
// recently used gives way);
// large reads (whole tables) go straight to the file. Only the blocks asked for take memory, where a
// memory map would make whole runs of pages around every glyph resident.
// Null when the file cannot be opened or is not a regular file; SDL_RWclose frees it.
// A glyph of a CJK font takes some 70 bytes and its metrics 4: small blocks keep few bytes of glyphs
// not asked for (a glyph and its metrics hold two blocks, so 1,024 blocks still cover some 500 glyphs).
constexpr int kPreadStreamBlockBytes = 256;
constexpr int kPreadStreamBlocks = 1024;
SDL_RWops* openPreadStream(const std::string& path);

} // namespace cocos2d
