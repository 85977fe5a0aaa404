/*
 * Carries unfinished text between feed calls, so a message split over several reads comes out
 * whole. Each pass takes one piece up to the next NUL and discards it, stores it in _pending or
 * hands it on.
 */
#include "NulFramer.h"

#include "base/ccLog.h"

#include <cstring>

namespace cocos2d {

void NulFramer::reset()
{
    _pendingLength = 0;
    _discarding = false;
    _discarded = 0;
}

size_t NulFramer::feed(const char* bytes, size_t length, const TextHandler& onText)
{
    size_t pos = 0;
    while (pos < length) {
        const char* start = bytes + pos;
        const char* nul = static_cast<const char*>(std::memchr(start, '\0', length - pos));
        size_t piece = nul ? static_cast<size_t>(nul - start) : length - pos;
        pos += piece + (nul ? 1 : 0);

        if (_discarding) {
            _discarded += piece;
            if (nul)
                reset();
            continue;
        }
        // With 4000 bytes pending, a piece of 96 makes 4096, over the limit of 4095. If its NUL is
        // already here the drop ends at once.
        if (_pendingLength + piece > kMaxText) {
            log("received text dropped: more than %u bytes before its end", static_cast<unsigned>(kMaxText));
            _discarded = _pendingLength + piece;
            _pendingLength = 0;
            _discarding = nul == nullptr;
            continue;
        }
        if (!nul) {
            std::memcpy(_pending + _pendingLength, start, piece);
            _pendingLength += piece;
            return length;
        }
        const char* text = start; // already NUL-terminated inside `bytes`
        size_t textLength = piece;
        if (_pendingLength) {
            std::memcpy(_pending + _pendingLength, start, piece);
            textLength = _pendingLength + piece;
            _pending[textLength] = '\0';
            text = _pending;
            _pendingLength = 0;
        }
        // pos is already past this text's NUL, so the caller can resume there without repeating
        // it.
        if (textLength && !onText(text, textLength))
            return pos;
    }
    return length;
}

} // namespace cocos2d
