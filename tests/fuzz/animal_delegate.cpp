// Fuzzes the Animal delegate: every input line is one server message handed to it, with a
// recording scene behind its callback; what the board then reads of the data is exercised too.
#include "Animal/AnimalDelegate.h"
#include "Animal/AnimalHistory.h"
#include "Animal/AnimalLightRun.h"
#include "Animal/AnimalTables.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/Wheel/WheelBets.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class RecordingScene : public Animal::IAnimalSceneCallback {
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
    Animal::AnimalDelegate delegate(&scene);
    wheel::HistoryModel history(Animal::animalHistoryStyle());
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        std::string line = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
        cocos2d::CCMessage message;
        if (message.parse(line.c_str(), '@', '&')) {
            delegate.onMessageReceived(&message);
            Animal::AnimalData& game = delegate.getData();
            for (int chip = 0; chip < Animal::kChips; ++chip)
                for (int area = 1; area <= Animal::kAreas; ++area)
                    if (game.canBet(chip, area) == 0)
                        game.addBet(chip, area);
            delegate.betsItem();
            const int result = game.getResult();
            int frame = Animal::pickFrameForResult(result);
            Animal::winningAreas(result, frame);
            Animal::resultImage(result);
            Animal::rateImage(result);
            Animal::kindImage(result);
            Animal::buildStepDelays(Animal::runStepCount(frame, frame, true));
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
