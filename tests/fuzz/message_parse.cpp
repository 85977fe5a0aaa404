// Fuzzes the reading of received message texts and the splitting of items.
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size); // cut at the first NUL by the readers
    cocos2d::CCMessage message;
    if (message.parse(text.c_str(), '@', '&')) {
        for (unsigned i = 0; i <= message.getItemCount(); ++i) {
            cocos2d::CCMessage split;
            split.setFromText(-1, message.getItem(i), ';');
            cocos2d::toInt(message.getItem(i));
            cocos2d::toFloat(message.getItem(i));
            cocos2d::toBool(message.getItem(i));
        }
    }
    cocos2d::CCMessage json;
    json.setFromJson(text.c_str());
    json.getJsonInt("cmd");
    json.getJsonText();
    return 0;
}
