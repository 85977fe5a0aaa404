// MD5 of a 1 KB text: the client's own digest against OpenSSL's, which serves only as reference.
#include "common/MD5.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

namespace {

// Byte i is (131 * i + 7) mod 256: 7, 138, 13 and so on. As 131 is odd, each byte value comes up
// four times in the 1024, zero included, so the length must come from size().
std::string kilobyte()
{
    std::string text(1024, '\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(i * 131 + 7);
    return text;
}

void BM_Md5Own(benchmark::State& state)
{
    const std::string text = kilobyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(md5(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Md5Own);

void BM_Md5OpenSsl(benchmark::State& state)
{
    const std::string text = kilobyte();
    static const char hex[] = "0123456789abcdef";
    for (auto _ : state) {
        // The buffer fits the largest digest OpenSSL has; length comes back as 16 for MD5, which
        // gives 32 characters.
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
        std::string out(2 * length, '0'); // the same hexadecimal text as the client produces
        for (unsigned int i = 0; i < length; ++i) {
            // High half first: 0xAF becomes "af". The bytes are unsigned, so the shift cannot
            // yield a negative index.
            out[2 * i] = hex[digest[i] >> 4];
            out[2 * i + 1] = hex[digest[i] & 15];
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Md5OpenSsl);

} // namespace
