// Fuzzes the reading of the server-address file: length and Base64 checks, decoding, JSON.
#include "base/ccLog.h"
#include "common/ServerAddressConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    ServerAddressConfig::getInstance()->loadFromText(text);

    char decoded[kConfigDecodedMax + 1];
    decodeConfigText(text.c_str(), decoded);
    return 0;
}
