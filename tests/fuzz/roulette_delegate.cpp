// Fuzzes the roulette delegate: each line of the input is one server message handed to it as the
// socket server would; a line "P" sends a play first, so the play results are read too.
#include "UP/UPGameDelegate.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

class RecordingScene : public IUPUISceneCallback {
public:
    void onLogin() override { ++calls; }
    void onRoomState() override { ++calls; }
    void onPlayResult() override { ++calls; }
    void onGoldUpdate() override { ++calls; }
    void showWarning(const std::string& text) override { calls += static_cast<int>(text.size() & 1); }
    void showWarningAndExit(const std::string& text) override { calls += static_cast<int>(text.size() & 1); }
    void onPlayRefused(const std::string& text) override { calls += static_cast<int>(text.size() & 1); }
    int calls = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RecordingScene scene;
    UPGameDelegate delegate(&scene);
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (std::getline(lines, line)) {
        if (line == "P") {
            delegate.sendPlay();
            continue;
        }
        cocos2d::CCMessage message;
        if (message.parse(line.c_str(), '@', '&'))
            delegate.onMessageReceived(&message);
    }
    // What the board reads afterwards stays in range.
    const UPRoomInfo* room = delegate.getRoomInfo();
    if (room->getHistoryCount() < 0 || room->getHistoryCount() > UPGameDelegate::kMaxHistoryCount)
        __builtin_trap();
    if (room->resultClasses[0] < 0 || room->resultClasses[0] > 36)
        __builtin_trap();
    return 0;
}
