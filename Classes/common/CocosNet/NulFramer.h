#pragma once
#include <cstddef>
#include <functional>

namespace cocos2d {

// Cuts a byte stream into texts at their terminating NUL bytes.  A text may arrive over several
// pieces; empty texts (two NULs in a row) are skipped; a text that grows beyond the limit before its
// NUL is dropped with a log line, up to and including that NUL.
class NulFramer {
public:
    static constexpr size_t kMaxText = 4095;

    // Receives each complete text (NUL-terminated, without the NUL counted); returns false to stop
    // taking the rest of the piece.
    using TextHandler = std::function<bool(const char* text, size_t length)>;

    // The text handed on may point into `bytes`; it is valid only during the handler's call.
    // Returns how many bytes were taken: all of them, unless the handler stopped it (then the
    // bytes after the stopping text are left for the caller).
    size_t feed(const char* bytes, size_t length, const TextHandler& onText);
    void reset();
    // Bytes of an unfinished text (including one being dropped).
    size_t unfinishedLength() const { return _discarding ? _discarded : _pendingLength; }

private:
    char _pending[kMaxText + 1];
    size_t _pendingLength = 0;
    bool _discarding = false;
    size_t _discarded = 0;
};

} // namespace cocos2d
