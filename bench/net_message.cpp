// Message packing and parsing, and the message cipher, each beside a straightforward reference:
// std::string building and splitting for the message, and a vector-based XXTEA with OpenSSL's
// Base64 for the cipher.
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/MessageCipher.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// An array rather than a pointer, so that sizeof gives the key's length plus its terminating zero.
const char kKey[] = "abcdefg1234";
// The same six items stand in kReceived, joined by '&' after the command and '@', so packing and
// parsing handle equal content.
const std::vector<std::string> kItems = {"3", "1#2;3#4;5#6", "player_one", "1500", "0.25", "1,2,3,4,5,6,7"};
const char kReceived[] = "25@3&1#2;3#4;5#6&player_one&1500&0.25&1,2,3,4,5,6,7";

// --- message --------------------------------------------------------------------------------

void BM_MessagePackParse(benchmark::State& state)
{
    for (auto _ : state) {
        CCMessage out;
        out.setCmd(24);
        for (const auto& item : kItems)
            out.addItem(item.c_str());
        out.pack("0", kKey);
        benchmark::DoNotOptimize(out.getData());
        CCMessage in;
        in.parse(kReceived, '@', '&');
        benchmark::DoNotOptimize(in.getItem(5));
    }
}
BENCHMARK(BM_MessagePackParse);

// Splits at each separator and keeps empty pieces: "a&&b" gives "a", "" and "b". getline reports
// no piece after a final separator, so the last test adds it: "a&" gives "a" and "", and an empty
// text gives one empty piece.
std::vector<std::string> splitReference(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator))
        pieces.push_back(piece);
    if (text.empty() || text.back() == separator)
        pieces.emplace_back();
    return pieces;
}

void BM_ReferencePackParse(benchmark::State& state)
{
    for (auto _ : state) {
        std::ostringstream frame;
        // Builds the plain frame as one text, the command between "!^^!" and '@', the items after
        // it and "$$" at the end. No cipher is applied here.
        frame << "!^^!" << 24 << "@";
        for (size_t i = 0; i < kItems.size(); ++i)
            frame << (i ? "&" : "") << kItems[i];
        frame << "$$";
        std::string wire = frame.str();
        benchmark::DoNotOptimize(wire);
        std::string received = kReceived;
        // kReceived contains an '@', so the position is valid: the two characters before it give
        // 25 and the rest is split into items.
        size_t at = received.find('@');
        int cmd = std::stoi(received.substr(0, at));
        std::vector<std::string> items = splitReference(received.substr(at + 1), '&');
        benchmark::DoNotOptimize(cmd);
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_ReferencePackParse);

// --- cipher ---------------------------------------------------------------------------------

std::string frame200()
{
    // The head has 7 characters and each round adds 4, so the loop stops at 7 + 48 * 4 = 199.
    // Cutting to 198 and adding "$$" makes exactly 200.
    std::string frame = "!^^!24@";
    while (frame.size() < 198)
        frame += "1#2;";
    frame.resize(198);
    return frame + "$$";
}

void BM_EncryptDecrypt200(benchmark::State& state)
{
    const std::string frame = frame200();
    for (auto _ : state) {
        std::string cipher = encryptMessage(frame, kKey);
        std::string plain = decryptMessage(cipher, kKey);
        benchmark::DoNotOptimize(plain);
    }
    // Counts the plain frame once per pass, though each pass both encrypts and decrypts it.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.size()));
}
BENCHMARK(BM_EncryptDecrypt200);

// The published block cipher, word vectors, and OpenSSL's Base64.
void referenceXxtea(std::vector<uint32_t>& v, const uint32_t k[4], bool encipher)
{
    const uint32_t delta = 0x9e3779b9u;
    const size_t n = v.size();
    // Short inputs get more rounds: 2 words take 32, while the 51 words of a 200-byte frame take
    // 7. The vector must not be empty, or this divides by zero.
    unsigned rounds = 6 + 52 / static_cast<unsigned>(n);
    auto mx = [&](uint32_t y, uint32_t z, uint32_t sum, size_t p, uint32_t e) {
        return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
    };
    if (encipher) {
        // The words form a ring, so the left neighbour of the first word is the last one.
        uint32_t sum = 0, z = v[n - 1];
        while (rounds--) {
            sum += delta;
            uint32_t e = (sum >> 2) & 3;
            for (size_t p = 0; p < n; ++p) {
                uint32_t y = v[(p + 1) % n];
                // The new value becomes the left neighbour of the next word. The last word takes
                // v[0] as right neighbour, already changed in this round; deciphering depends on
                // this order.
                z = v[p] += mx(y, z, sum, p, e);
            }
        }
    } else {
        // Starts from the sum the enciphering ended on, wrapped to 32 bits in the same way, and
        // steps it back once per round.
        uint32_t sum = rounds * delta, y = v[0];
        while (rounds--) {
            uint32_t e = (sum >> 2) & 3;
            // Walks from the last word down to the first, undoing the steps in reverse. The test
            // before the decrement lets the unsigned index reach 0 without wrapping.
            for (size_t p = n; p-- > 0;) {
                uint32_t z = v[(p + n - 1) % n];
                y = v[p] -= mx(y, z, sum, p, e);
            }
            sum -= delta;
        }
    }
}

std::string referenceEncrypt(const std::string& data, const uint32_t k[4])
{
    // Data rounded up to whole words, plus one word for the length: 200 bytes give 50 + 1 = 51.
    std::vector<uint32_t> v((data.size() + 3) / 4 + 1, 0);
    // Packs the lowest byte first, so "abcd" becomes 0x64636261. The cast to unsigned char stops a
    // byte above 127 from spreading its sign over the upper bits.
    for (size_t i = 0; i < data.size(); ++i)
        v[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * (i % 4));
    // The length lets referenceDecrypt drop the zero bytes that fill up the last data word.
    v.back() = static_cast<uint32_t>(data.size());
    referenceXxtea(v, k, true);
    std::vector<unsigned char> bytes(v.size() * 4);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(v[i / 4] >> (8 * (i % 4)));
    // Four characters per started group of three bytes, plus the zero EVP_EncodeBlock writes at
    // the end but leaves out of its result: 204 bytes give 272 + 1.
    std::vector<unsigned char> text(4 * ((bytes.size() + 2) / 3) + 1);
    int n = EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<char*>(text.data()), static_cast<size_t>(n));
}

std::string referenceDecrypt(const std::string& text, const uint32_t k[4])
{
    std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
    int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0)
        return "false_false";
    // EVP_DecodeBlock counts padding as decoded zero bytes. Four bytes encode to eight characters
    // ending in "==", which decode to 6, and taking off 2 restores 4.
    size_t padding = text.size() >= 2 ? (text[text.size() - 1] == '=') + (text[text.size() - 2] == '=') : 0;
    bytes.resize(static_cast<size_t>(n) - padding);
    std::vector<uint32_t> v((bytes.size() + 3) / 4, 0);
    for (size_t i = 0; i < bytes.size(); ++i)
        v[i / 4] |= static_cast<uint32_t>(bytes[i]) << (8 * (i % 4));
    // At least one data word and the length word are needed.
    if (v.size() < 2)
        return "false_false";
    referenceXxtea(v, k, false);
    uint32_t m = v.back();
    // The stored length must fit the word count. With 51 words, 197 to 200 pass; anything else
    // means a wrong key or damaged text.
    if (m + 7 < 4 * v.size() || m > 4 * v.size() - 4)
        return "false_false";
    std::string plain(m, '\0');
    for (size_t i = 0; i < m; ++i)
        plain[i] = static_cast<char>(v[i / 4] >> (8 * (i % 4)));
    return plain;
}

void BM_ReferenceEncryptDecrypt200(benchmark::State& state)
{
    const std::string frame = frame200();
    // Starting from zeros pads a short key to 16 bytes. These 11 characters fill two words and
    // three bytes of the third; the terminating zero is not counted, and a longer key would be cut
    // at 16.
    uint32_t k[4] = {};
    for (size_t i = 0; i < sizeof(kKey) - 1 && i < 16; ++i)
        k[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(kKey[i])) << (8 * (i % 4));
    // Checks both directions against the client's cipher before timing. On a mismatch the
    // benchmark is reported as an error and the loop does not run.
    if (referenceDecrypt(encryptMessage(frame, kKey), k) != frame || referenceEncrypt(frame, k) != encryptMessage(frame, kKey))
        state.SkipWithError("the reference does not match the cipher");
    for (auto _ : state) {
        std::string cipher = referenceEncrypt(frame, k);
        std::string plain = referenceDecrypt(cipher, k);
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.size()));
}
BENCHMARK(BM_ReferenceEncryptDecrypt200);

// Base64 alone, ours against OpenSSL's, on the 208 cipher bytes of a 200-byte frame.
void BM_Base64RoundTrip(benchmark::State& state)
{
    std::vector<unsigned char> bytes(208);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 37);
    for (auto _ : state) {
        std::string text = base64Encode(bytes.data(), static_cast<unsigned>(bytes.size()));
        std::string back = base64Decode(text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_Base64RoundTrip);

void BM_ReferenceBase64RoundTrip(benchmark::State& state)
{
    // 208 bytes make 70 groups of three, the last one padded: 280 characters plus the closing
    // zero. Decoding writes whole groups, hence 210 bytes for the way back.
    std::vector<unsigned char> bytes(208), text(4 * 70 + 1), back(210);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 37);
    for (auto _ : state) {
        // The buffers are reused from pass to pass, so no allocation is timed here, and the
        // padding bytes stay in the decoded count.
        int n = EVP_EncodeBlock(text.data(), bytes.data(), static_cast<int>(bytes.size()));
        int m = EVP_DecodeBlock(back.data(), text.data(), n);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_ReferenceBase64RoundTrip);

} // namespace
