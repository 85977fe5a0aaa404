// Fuzzes the Benz delegate: every input line is one server message handed to it, with a recording
// scene behind its callback; what the board then reads of the data is exercised too.
#include "Benz/BenzDelegate.h"
#include "Benz/BenzHistory.h"
#include "Benz/BenzTrack.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/Wheel/WheelBets.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class RecordingScene : public Benz::IBenzSceneCallback {
public:
    void onLogin() override { ++events; }
    void onRoomState() override { ++events; }
    void onPlayResult() override { ++events; }
    void showWarning(const std::string& text) override { events += text.size(); }
    void showWarningAndExit(const std::string& text) override { events += text.size(); }
    void onPlayRefused() override { ++events; }
    size_t events = 0;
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
    Benz::BenzDelegate delegate(&scene);
    wheel::HistoryModel history(Benz::benzHistoryStyle());
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        std::string line = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
        cocos2d::CCMessage message;
        if (message.parse(line.c_str(), '@', '&')) {
            delegate.onMessageReceived(&message);
            Benz::BenzData& game = delegate.getData();
            for (int chip = 0; chip < Benz::kChips; ++chip)
                for (int area = 1; area <= Benz::kAreas; ++area)
                    if (game.canBet(chip, area) == 0)
                        game.addBet(chip, area);
            delegate.betsItem();
            const int result = game.getResult();
            const int target = Benz::resultCell(result, 3);
            const int steps = Benz::runSteps(result & 31, target);
            Benz::runSeconds(steps, 13);
            Benz::moveSeconds(steps / 2, steps, 13);
            Benz::cellSide(target);
            Benz::resultImage(result);
            Benz::rateImage(result);
            wheel::wholePercent(game.getServiceRate());
            history.addResult(result);
            if (message.getCmd() == 5)
                history.seedRandom(game.getHistoryCount());
            history.rows();
            game.reset();
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    delegate.onDisconnected();
    return 0;
}
