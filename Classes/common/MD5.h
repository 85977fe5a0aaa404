#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// The MD5 digest of RFC 1321.  The login sends digests of the password and of the machine
// identifier, never the texts themselves.
class MD5 {
public:
    MD5();
    // Digests all bytes of `text` (embedded NULs included) and finalizes.
    explicit MD5(const std::string& text);

    void update(const unsigned char* input, unsigned int length);
    void update(const char* input, unsigned int length);
    // Pads, appends the length and produces the digest; a second call does nothing.
    MD5& finalize();
    // 32 lower-case hexadecimal digits; empty before finalize.
    std::string hexdigest() const;

private:
    void transform(const uint8_t block[64]);

    bool finalized = false;
    uint8_t buffer[64] = {};
    uint32_t count[2] = {0, 0}; // bits so far, low word first
    uint32_t state[4];
    uint8_t digest[16] = {};
};

std::ostream& operator<<(std::ostream& out, const MD5& md5);

// Lower-case hexadecimal MD5 of `text`.
std::string md5(const std::string& text);
