#pragma once
#include "editor/LayoutDescription.h"

#include <string>

namespace cocos2d {
namespace editor {

// Reads the text of a layout file (the format of docs/layouts.md). On failure `out` is left in an
// unspecified state and `error` says what is wrong and where, e.g. "root/children[1]/tag: not an
// integer".
bool parseLayout(const std::string& text, LayoutDesc& out, std::string& error);

// Children nested deeper than this make a layout malformed.
constexpr int kMaxLayoutDepth = 64;

} // namespace editor
} // namespace cocos2d
