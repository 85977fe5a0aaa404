#pragma once
// Decoding a game server's message again and again, with the log silenced so the figure is the
// decoding's own: the table's messages of `setup` first, then `text` once per iteration.
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/INetDelegate.h"

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace benchscenes {

// Hands the server message `text` ("cmd@item&item...") to the delegate.
inline void receive(cocos2d::INetDelegate& delegate, const char* text)
{
    cocos2d::CCMessage message;
    message.parse(text, '@', '&');
    delegate.onMessageReceived(&message);
}

template <class Delegate, class Read>
void decodeLoop(benchmark::State& state, Delegate& delegate, std::initializer_list<const char*> setup,
                const char* text, Read read)
{
    cocos2d::setLogHook([](const std::string&) {});
    cocos2d::setLogFile("/dev/null");
    for (const char* line : setup)
        receive(delegate, line);
    cocos2d::CCMessage message;
    message.parse(text, '@', '&');
    for (auto _ : state) {
        delegate.onMessageReceived(&message);
        benchmark::DoNotOptimize(read());
    }
    cocos2d::setLogHook(nullptr);
    cocos2d::setLogFile("");
}

} // namespace benchscenes
