/*
 * Folds a block of bytes into the running hash as 64-bit words, length first, so that blocks
 * differing just in trailing zeros still feed it different words despite the zero-padded last
 * word.
 */
#include "renderer/FrameFingerprint.h"

#include <cstring>

namespace cocos2d {

void FrameFingerprint::addBytes(const void* data, size_t length)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    add(length);
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        add(word);
    }
    if (i < length) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, length - i);
        add(word);
    }
}

} // namespace cocos2d
