/*
 * Digests bytes as they arrive: update gathers them in a 64-byte buffer and passes full blocks to
 * transform, which folds each into the four state words. finalize sends its padding and the bit
 * count through update as well, then writes out the digest that hexdigest turns into text. After
 * that the object ignores further input.
 */
#include "common/MD5.h"

#include <cstring>
#include <ostream>

namespace {

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

inline uint32_t rotateLeft(uint32_t x, uint32_t n)
{
    // n must lie between 1 and 31, since shifting by 32 is undefined; the shift table holds 4 to
    // 23.
    return (x << n) | (x >> (32 - n));
}

} // namespace

MD5::MD5() : state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

MD5::MD5(const std::string& text) : MD5()
{
    update(text.data(), static_cast<unsigned int>(text.size()));
    finalize();
}

void MD5::transform(const uint8_t block[64])
{
    uint32_t x[16];
    // Words are assembled low byte first by shifting, so the result doesn't depend on the host's
    // byte order.
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
               uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // One step: mix the round function's value into a, rotate, and shift the four words along.
    auto step = [&](uint32_t f, int i, int g) {
        uint32_t next = b + rotateLeft(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    };
    for (int i = 0; i < 16; ++i)
        step((b & c) | (~b & d), i, i);
    // Each round reads the sixteen words in its own order: here steps 16, 17 and 18 take words 1,
    // 6 and 11.
    for (int i = 16; i < 32; ++i)
        step((d & b) | (~d & c), i, (5 * i + 1) & 15);
    for (int i = 32; i < 48; ++i)
        step(b ^ c ^ d, i, (3 * i + 5) & 15);
    for (int i = 48; i < 64; ++i)
        step(c ^ (b | ~d), i, (7 * i) & 15);
    // Adding to the old state instead of replacing it makes the result depend on every earlier
    // block.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5::update(const unsigned char* input, unsigned int length)
{
    if (finalized || !input || length == 0)
        return;
    // Bytes waiting in the buffer, taken from the bit count: after 70 bytes it is 70 & 63 = 6.
    unsigned int used = (count[0] >> 3) & 0x3f;
    uint32_t bits = length << 3;
    count[0] += bits;
    // An unsigned sum smaller than what was added has wrapped, so carry into the high word.
    if (count[0] < bits)
        ++count[1];
    // These are the top three bits of length that the shift by 3 pushed out.
    count[1] += length >> 29;

    unsigned int room = 64 - used;
    unsigned int i = 0;
    if (length >= room) {
        std::memcpy(buffer + used, input, room);
        transform(buffer);
        for (i = room; i + 64 <= length; i += 64)
            transform(input + i);
        used = 0;
    }
    // Fewer than 64 bytes remain here; they wait behind any bytes already buffered.
    std::memcpy(buffer + used, input + i, length - i);
}

void MD5::update(const char* input, unsigned int length)
{
    update(reinterpret_cast<const unsigned char*>(input), length);
}

MD5& MD5::finalize()
{
    if (finalized)
        return *this;
    // The bit count must be saved before padding, because update counts the padding bytes too.
    uint8_t bits[8];
    for (int i = 0; i < 8; ++i)
        bits[i] = static_cast<uint8_t>(count[i / 4] >> (8 * (i % 4)));
    static const uint8_t padding[64] = {0x80};
    unsigned int used = (count[0] >> 3) & 0x3f;
    // Fills up to 56 bytes modulo 64, leaving eight for the count: 10 used bytes need 46, while 60
    // need 60 and run into another block.
    unsigned int padLength = used < 56 ? 56 - used : 120 - used;
    update(padding, padLength);
    // These eight bytes complete the block, so transform has run for the last time before state is
    // read.
    update(bits, 8);
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
    std::memset(buffer, 0, sizeof buffer);
    count[0] = count[1] = 0;
    // Set only now, since update drops its input once this is true.
    finalized = true;
    return *this;
}

std::string MD5::hexdigest() const
{
    if (!finalized)
        return std::string();
    static const char hex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[i * 2] = hex[digest[i] >> 4];
        out[i * 2 + 1] = hex[digest[i] & 0x0f];
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const MD5& md5)
{
    return out << md5.hexdigest();
}

std::string md5(const std::string& text)
{
    return MD5(text).hexdigest();
}
