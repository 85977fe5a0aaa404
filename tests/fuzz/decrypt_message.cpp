// Fuzzes the deciphering of received texts: Base64 decoding, length checks, XXTEA.
#include "common/MessageCipher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string plain = decryptMessage(text, "abcdefg1234");
    if (plain != "false_false" && plain.size() > 1023)
        std::abort(); // never more than the cipher text can carry

    unsigned int length = 0;
    unsigned char* raw = xxteaDecrypt(data, static_cast<unsigned int>(size),
                                      reinterpret_cast<const unsigned char*>("k"), 1, &length);
    if (raw && length + 4 > size + 3)
        std::abort();
    std::free(raw);
    base64Decode(text);
    return 0;
}
