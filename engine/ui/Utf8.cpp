/*
 * Counts, cuts and shortens UTF-8 text by looking for lead bytes, without validating the
 * sequences.
 */
#include "ui/Utf8.h"

namespace cocos2d {
namespace ui {
namespace utf8 {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
} // namespace

size_t length(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c))
            ++n;
    return n;
}

std::string prefix(const std::string& s, size_t count)
{
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i]))) {
            // Cutting at the next lead byte keeps the last character's continuation bytes: one
            // character of "éa" is two bytes.
            if (seen == count)
                return s.substr(0, i);
            ++seen;
        }
    }
    return s;
}

bool popBack(std::string& s)
{
    if (s.empty())
        return false;
    size_t i = s.size();
    // Steps back over continuation bytes to the lead byte, so the whole character goes.
    while (i > 0) {
        --i;
        if (!isContinuation(static_cast<unsigned char>(s[i])))
            break;
    }
    s.erase(i);
    return true;
}

} // namespace utf8
} // namespace ui
} // namespace cocos2d
