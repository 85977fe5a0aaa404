// Fuzzes the Benz delegate: every input line is one server message handed to it, with a recording
// scene behind its callback; what the board then reads of the data is exercised too.
#include "Benz/BenzDelegate.h"
#include "Benz/BenzHistory.h"
#include "Benz/BenzTrack.h"
#include "WheelFuzz.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/ServerValues.h"
#include "common/Wheel/WheelBets.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cocos2d::setLogFile("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CountingScene scene;
    Benz::BenzDelegate delegate(&scene);
    wheel::HistoryModel history(Benz::benzHistoryStyle());
    forEachMessage(data, size, [&](cocos2d::CCMessage& message) {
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
        wholePercent(game.getServiceRate());
        history.addResult(result);
        if (message.getCmd() == 5)
            history.seedRandom(game.getHistoryCount());
        history.rows();
        game.reset();
    });
    delegate.onDisconnected();
    return 0;
}
