#pragma once
// Shared by the delegate fuzz targets: one input is a session of server messages, one text a line,
// so that a message can meet the state earlier ones left behind.
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

constexpr int kMostMessagesPerInput = 64;
constexpr int kEveryLine = -1;

// Hands each line of the input in turn (`mostLines` of them at the most, kEveryLine for no bound)
// to `onLine` with the message it parses to, or nullptr where it is none. After a last newline
// an empty last line follows.
template <class OnLine> void forEachLine(const uint8_t* data, size_t size, int mostLines, OnLine onLine)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (int n = 0; (mostLines == kEveryLine || n < mostLines) && start <= input.size(); ++n) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const std::string line = input.substr(start, end - start); // cut at a NUL by the reader
        cocos2d::CCMessage message;
        onLine(line, message.parse(line.c_str(), '@', '&') ? &message : nullptr);
        start = end + 1;
    }
}

template <class Deliver> void forEachMessage(const uint8_t* data, size_t size, Deliver deliver)
{
    forEachLine(data, size, kMostMessagesPerInput, [&](const std::string&, cocos2d::CCMessage* message) {
        if (message)
            deliver(*message);
    });
}

inline void quietLog() { cocos2d::setLogFile("/dev/null"); }

} // namespace fuzz
