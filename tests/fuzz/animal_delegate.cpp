// Fuzzes the Animal delegate: every input line is one server message handed to it, with a
// recording scene behind its callback; what the board then reads of the data is exercised too.
#include "Animal/AnimalDelegate.h"
#include "Animal/AnimalHistory.h"
#include "Animal/AnimalLightRun.h"
#include "Animal/AnimalTables.h"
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
    // The scene is declared before the delegate that holds its address, so it is destroyed after
    // it and callbacks made by onDisconnected() still find it alive.
    CountingScene scene;
    Animal::AnimalDelegate delegate(&scene);
    wheel::HistoryModel history(Animal::animalHistoryStyle());
    forEachMessage(data, size, [&](cocos2d::CCMessage& message) {
        delegate.onMessageReceived(&message);
        Animal::AnimalData& game = delegate.getData();
        // Chips count from 0 but areas from 1. A bet is added only where canBet() answers 0, and
        // each one added can change the answer for the next pair.
        for (int chip = 0; chip < Animal::kChips; ++chip)
            for (int area = 1; area <= Animal::kAreas; ++area)
                if (game.canBet(chip, area) == 0)
                    game.addBet(chip, area);
        delegate.betsItem();
        // The result goes into the lookups below without a range check, so they must cope with
        // whatever value getResult() returns after any message.
        const int result = game.getResult();
        int frame = Animal::pickFrameForResult(result);
        Animal::winningAreas(result, frame);
        Animal::resultImage(result);
        Animal::rateImage(result);
        Animal::kindImage(result);
        Animal::buildStepDelays(Animal::runStepCount(frame, frame, true));
        wholePercent(game.getServiceRate());
        history.addResult(result);
        // Only command 5 seeds the history, and it must do so before reset() below, while the
        // count that the message left is still there to read.
        if (message.getCmd() == 5)
            history.seedRandom(game.getHistoryCount());
        history.rows();
        // One delegate serves the whole input, so the round is reset last, once everything above
        // has read it.
        game.reset();
    });
    delegate.onDisconnected();
    return 0;
}
