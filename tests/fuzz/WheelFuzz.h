#pragma once
// What the wheels' delegate fuzz targets share: a scene behind the callback that only counts, and
// the input read as one server message a line.
#include "FuzzMessages.h"

#include "common/CocosNet/CCMessage.h"
#include "common/Wheel/IWheelSceneCallback.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CountingScene : public wheel::IWheelSceneCallback {
public:
    void onLogin() override { ++events; }
    void onRoomState() override { ++events; }
    void onPlayResult() override { ++events; }
    void showWarning(const std::string& text) override { events += text.size(); }
    void showWarningAndExit(const std::string& text) override { events += text.size(); }
    void onPlayRefused() override { ++events; }
    size_t events = 0;
};

// Hands every line that parses as a message to `handle`.
template <class Handle> void forEachMessage(const uint8_t* data, size_t size, Handle handle)
{
    fuzz::forEachLine(data, size, fuzz::kEveryLine, [&](const std::string&, cocos2d::CCMessage* message) {
        if (message)
            handle(*message);
    });
}
