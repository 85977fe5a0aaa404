/*
 * Turns text into XXTEA cipher text written as Base64, and back. Encrypting packs the bytes into
 * 32-bit words, low byte first, appends a length word, enciphers the words in place and encodes
 * them. Decrypting runs the steps in reverse and uses the recovered length word to accept or
 * refuse the result. The xxtea functions hand out malloc buffers, which the message functions copy
 * into strings and free. Both directions must agree on word order, key layout and round count.
 */
#include "MessageCipher.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kInvalidCipherText[] = "false_false";
const unsigned int kMaxCipherBytes = 1023;
const uint32_t kDelta = 0x9e3779b9u;

// Value of each byte as a Base64 character, or -1 outside the alphabet.
const signed char* base64Values()
{
    // Built on the first call and shared afterwards; initialisation of a local static is
    // thread-safe.
    static const struct Table {
        signed char value[256];
        Table()
        {
            for (int i = 0; i < 256; ++i)
                value[i] = -1;
            for (int i = 0; i < 64; ++i)
                value[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<signed char>(i);
        }
    } table;
    return table.value;
}

int base64Value(unsigned char c) { return base64Values()[c]; }

std::vector<uint32_t> toWords(const unsigned char* data, unsigned int length, bool appendLength)
{
    // Rounds up to whole words, zero-filling the last: 5 bytes take 2 words, or 3 with the length
    // word.
    std::vector<uint32_t> words((length + 3) / 4 + (appendLength ? 1 : 0), 0);
    for (unsigned int i = 0; i < length; ++i)
        words[i / 4] |= static_cast<uint32_t>(data[i]) << ((i % 4) * 8);
    if (appendLength)
        words.back() = length;
    return words;
}

unsigned char* toBytes(const std::vector<uint32_t>& words, unsigned int length)
{
    // One spare byte so that deciphered text is always NUL-terminated.
    auto* out = static_cast<unsigned char*>(std::malloc(length + 1));
    if (!out)
        return nullptr;
    // length must not exceed four times the word count; xxteaDecrypt checks the recovered length
    // before it calls this.
    for (unsigned int i = 0; i < length; ++i)
        out[i] = static_cast<unsigned char>(words[i / 4] >> ((i % 4) * 8));
    out[length] = 0;
    return out;
}

void toKey(const unsigned char* key, unsigned int keyLength, uint32_t k[4])
{
    // Zeroed first, so a short key is filled up with zeros and a null key becomes all zeros.
    unsigned char bytes[16] = {0};
    if (key)
        std::memcpy(bytes, key, keyLength < 16 ? keyLength : 16);
    for (int i = 0; i < 4; ++i)
        k[i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
               static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
}

// y is the word after the one being changed and z the word before it, with the ends of the array
// joined in a ring. encipher adds this value and decipher subtracts it, so both must pass the same
// neighbours, sum and p.
inline uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, unsigned p, unsigned e, const uint32_t k[4])
{
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encipher(std::vector<uint32_t>& v, const uint32_t k[4])
{
    const unsigned n = static_cast<unsigned>(v.size());
    // A single word has no neighbour to mix with and is left as it is.
    if (n < 2)
        return;
    // Short messages get more rounds: 2 words give 6 + 26 = 32, and 53 or more give 6.
    unsigned rounds = 6 + 52 / n;
    uint32_t sum = 0, z = v[n - 1], y;
    do {
        sum += kDelta;
        unsigned e = (sum >> 2) & 3;
        unsigned p;
        for (p = 0; p < n - 1; ++p) {
            y = v[p + 1];
            // z keeps the new value, so each change carries on into the next word.
            z = v[p] += mix(y, z, sum, p, e, k);
        }
        // p is n - 1 here; the last word's next neighbour is the first word, already changed in
        // this round.
        y = v[0];
        z = v[n - 1] += mix(y, z, sum, p, e, k);
    } while (--rounds);
}

void decipher(std::vector<uint32_t>& v, const uint32_t k[4])
{
    const unsigned n = static_cast<unsigned>(v.size());
    if (n < 2)
        return;
    unsigned rounds = 6 + 52 / n;
    // Starts at the sum encipher ended with, wrapping modulo 2^32 in the same way, and steps down
    // from there.
    uint32_t sum = rounds * kDelta, y = v[0], z;
    do {
        unsigned e = (sum >> 2) & 3;
        unsigned p;
        // Words are undone last to first, so v[p - 1] is still enciphered and y already restored,
        // just as mix saw them when enciphering.
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, k);
        }
        // p is 0 here, and the word before the first is the last one, which this round has already
        // restored.
        z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, k);
        sum -= kDelta;
    } while (--rounds);
}

} // namespace

// The cast keeps a byte above 127 from becoming a negative index where char is signed.
bool isBase64(char c) { return base64Value(static_cast<unsigned char>(c)) >= 0; }

std::string base64Encode(const unsigned char* data, unsigned int length)
{
    if (!data || length == 0)
        return std::string();
    // Four characters for every started group of three bytes: 4 bytes give 8 characters, the last
    // two staying "=".
    std::string out((length + 2) / 3 * 4, '=');
    char* o = &out[0];
    unsigned int i = 0;
    for (; i + 2 < length; i += 3, o += 4) {
        uint32_t v = static_cast<uint32_t>(data[i]) << 16 | static_cast<uint32_t>(data[i + 1]) << 8 | data[i + 2];
        o[0] = kBase64Alphabet[v >> 18];
        o[1] = kBase64Alphabet[(v >> 12) & 63];
        o[2] = kBase64Alphabet[(v >> 6) & 63];
        o[3] = kBase64Alphabet[v & 63];
    }
    if (i < length) { // one or two bytes left: the "=" padding is already in place
        uint32_t v = static_cast<uint32_t>(data[i]) << 16;
        if (i + 1 < length)
            v |= static_cast<uint32_t>(data[i + 1]) << 8;
        o[0] = kBase64Alphabet[v >> 18];
        o[1] = kBase64Alphabet[(v >> 12) & 63];
        if (i + 1 < length)
            o[2] = kBase64Alphabet[(v >> 6) & 63];
    }
    return out;
}

std::string base64Decode(const std::string& text)
{
    const signed char* values = base64Values();
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text.data());
    size_t count = 0; // leading run of alphabet characters
    while (count < text.size() && values[in[count]] >= 0)
        ++count;
    // Seven characters give 3 + 2 = 5 bytes. A single character left over holds only six bits and
    // gives none.
    std::string out(count / 4 * 3 + (count % 4 == 3 ? 2 : count % 4 == 2 ? 1 : 0), '\0');
    char* o = &out[0];
    size_t i = 0;
    for (; i + 4 <= count; i += 4, o += 3) {
        uint32_t v = static_cast<uint32_t>(values[in[i]]) << 18 | static_cast<uint32_t>(values[in[i + 1]]) << 12 |
                     static_cast<uint32_t>(values[in[i + 2]]) << 6 | static_cast<uint32_t>(values[in[i + 3]]);
        o[0] = static_cast<char>(v >> 16);
        o[1] = static_cast<char>(v >> 8);
        o[2] = static_cast<char>(v);
    }
    size_t rest = count - i;
    if (rest >= 2) {
        uint32_t v = static_cast<uint32_t>(values[in[i]]) << 18 | static_cast<uint32_t>(values[in[i + 1]]) << 12;
        if (rest == 3)
            v |= static_cast<uint32_t>(values[in[i + 2]]) << 6;
        o[0] = static_cast<char>(v >> 16);
        if (rest == 3)
            o[1] = static_cast<char>(v >> 8);
    }
    return out;
}

unsigned char* xxteaEncrypt(const unsigned char* data, unsigned int length, const unsigned char* key,
                            unsigned int keyLength, unsigned int* outLength)
{
    // Null data is treated as an empty message, whatever length says.
    if (!data)
        length = 0;
    uint32_t k[4];
    toKey(key, keyLength, k);
    std::vector<uint32_t> words = toWords(data, length, true);
    encipher(words, k);
    unsigned int size = static_cast<unsigned int>(words.size() * 4);
    if (outLength)
        *outLength = size;
    return toBytes(words, size);
}

unsigned char* xxteaDecrypt(const unsigned char* data, unsigned int length, const unsigned char* key,
                            unsigned int keyLength, unsigned int* outLength)
{
    // Cleared first, so every failing return leaves a size of zero.
    if (outLength)
        *outLength = 0;
    if (!data)
        return nullptr;
    std::vector<uint32_t> words = toWords(data, length, false);
    const unsigned n = static_cast<unsigned>(words.size());
    if (n < 2)
        return nullptr;
    uint32_t k[4];
    toKey(key, keyLength, k);
    decipher(words, k);
    uint32_t m = words.back();
    // The last word must be a length that fits the words before it, with at most three fill bytes:
    // for n = 3 only 5 to 8 pass. A wrong key will usually produce a number outside that range.
    // The check also keeps toBytes inside the array.
    if (m + 7 < 4 * n || m > 4 * n - 4)
        return nullptr;
    if (outLength)
        *outLength = m;
    // Copying only m bytes drops the fill bytes and the length word.
    return toBytes(words, m);
}

std::string encryptMessage(const std::string& data, const std::string& key)
{
    unsigned int size = 0;
    unsigned char* cipher = xxteaEncrypt(reinterpret_cast<const unsigned char*>(data.c_str()),
                                         static_cast<unsigned int>(std::strlen(data.c_str())),
                                         reinterpret_cast<const unsigned char*>(key.c_str()),
                                         static_cast<unsigned int>(std::strlen(key.c_str())), &size);
    if (!cipher)
        return std::string();
    std::string text = base64Encode(cipher, size);
    // The encoded string is a copy, so the buffer can go.
    std::free(cipher);
    return text;
}

std::string decryptMessage(const std::string& data, const std::string& key)
{
    std::string bytes = base64Decode(data);
    // Enciphered data comes in whole words, so the longest that passes is 1020 bytes, carrying up
    // to 1016 bytes of text.
    if (bytes.size() > kMaxCipherBytes)
        return kInvalidCipherText;
    unsigned int size = 0;
    unsigned char* plain = xxteaDecrypt(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned int>(bytes.size()),
                                        reinterpret_cast<const unsigned char*>(key.c_str()),
                                        static_cast<unsigned int>(std::strlen(key.c_str())), &size);
    if (!plain)
        return kInvalidCipherText;
    // This constructor relies on the NUL that toBytes appends; without it, the read could run past
    // the buffer.
    std::string text(reinterpret_cast<const char*>(plain)); // up to the first NUL
    std::free(plain);
    return text;
}
