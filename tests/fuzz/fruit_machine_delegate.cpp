// Fuzzes the fruit machine's delegate: each line of the input is one server message handed to it
// as the socket server would; a line "N" starts a new round, as the board does between spins.
#include "SSGoo/SSGooDelegate.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

class RecordingScene : public SSGoo::ISSGooSceneCallback {
public:
    void onLogin() override { ++calls; }
    void onRoomState() override { ++calls; }
    void onPlayResult() override { ++calls; }
    void onDoubleUpResult() override { ++calls; }
    void showWarning(const std::string& text) override { calls += static_cast<int>(text.size() & 1); }
    void showWarningAndExit(const std::string& text) override { calls += static_cast<int>(text.size() & 1); }
    void onJackpot() override { ++calls; }
    void onPlayRefused(const std::string& text) override { calls += static_cast<int>(text.size() & 1); }
    void onDoubleUpRefused(const std::string& text) override { calls += static_cast<int>(text.size() & 1); }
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
    SSGoo::SSGooDelegate delegate(&scene);
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (std::getline(lines, line)) {
        if (line == "N") {
            delegate.newRound();
            continue;
        }
        cocos2d::CCMessage message;
        if (message.parse(line.c_str(), '@', '&'))
            delegate.onMessageReceived(&message);
        // What the board reads stays in range.
        const SSGoo::SSGooData* d = delegate.getData();
        if (d->getResultPos() < 0 || d->getResultPos() > 23 || !(d->getUnit() > 0))
            __builtin_trap();
        if (d->resultLamps.size() > 60 * 1000 || d->winList.size() > 60 * 1000)
            __builtin_trap();
    }
    delegate.sendPlay();
    return 0;
}
