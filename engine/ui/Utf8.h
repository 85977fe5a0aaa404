#pragma once

#include <cstddef>
#include <string>

namespace cocos2d {
namespace ui {
namespace utf8 {

// Characters counted by their lead bytes (continuation bytes 10xxxxxx are not counted).
size_t length(const std::string& s);
// The first `count` characters.
std::string prefix(const std::string& s, size_t count);
// Removes the last character; false when the text is empty.
bool popBack(std::string& s);

} // namespace utf8
} // namespace ui
} // namespace cocos2d
