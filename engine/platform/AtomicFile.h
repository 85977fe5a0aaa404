#pragma once
#include <cstddef>
#include <string>

namespace cocos2d {

// Replaces the file at `path` with `size` bytes so that a reader, a crash or a kill at any moment
// sees either the old content or the new one, never a mix: the bytes go to a fresh temporary file
// in the same folder, which is synced and then renamed over the target.  `mode` applies to the new
// file.  On failure returns false, leaves the old file untouched and puts the reason in `error`.
bool writeFileAtomically(const std::string& path, const void* bytes, size_t size, std::string* error,
                         unsigned mode = 0644);

} // namespace cocos2d
