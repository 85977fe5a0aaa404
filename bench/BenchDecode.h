#pragma once
// Handing a game server's messages to a delegate in the benchmarks: once, or again and again with
// the log silenced so the figure is the decoding's own.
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

// The table's messages of `setup` first, then `text` once per iteration; `read` is kept from being
// optimised away.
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

// `text` received by the delegate again and again, the log file set to /dev/null.
template <class Delegate> void receiveAgain(benchmark::State& state, Delegate& delegate, const char* text)
{
    cocos2d::setLogFile("/dev/null");
    cocos2d::CCMessage message;
    message.parse(text, '@', '&');
    for (auto _ : state)
        delegate.onMessageReceived(&message);
}

} // namespace benchscenes
