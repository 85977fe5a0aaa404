// Fuzzes the cutting of received bytes into messages: the input is split into reads of varying
// size (the first byte chooses them) and every complete text is parsed as the receive loop does.
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/NulFramer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t step = 1 + data[0] % 64;
    cocos2d::NulFramer framer;
    auto onText = [](const char* text, size_t length) {
        if (length == 0 || length > cocos2d::NulFramer::kMaxText || std::strlen(text) != length)
            std::abort();
        cocos2d::CCMessage message;
        message.parse(text, '@', '&');
        return true;
    };
    for (size_t pos = 1; pos < size; pos += step) {
        size_t n = size - pos < step ? size - pos : step;
        framer.feed(reinterpret_cast<const char*>(data + pos), n, onText);
        if (framer.unfinishedLength() > size)
            std::abort();
    }
    return 0;
}
