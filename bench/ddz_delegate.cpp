// What one received Dou Di Zhu command costs the delegate: splitting, index and seat mapping, and
// the scene call. The commands are the busiest of a hand: table state, own cards, play turn and
// play result.
#include "BenchDecode.h"

#include "DDZ/DDZGameDelegate.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Takes the delegate's calls with empty bodies, so the time measured stays the delegate's own. A
// callback added as pure virtual to the interface needs an empty override here as well.
class SilentScene : public IDDZSceneCallback {
public:
    void onLogin() override {}
    void onResetTable() override {}
    void onTableState() override {}
    void onGameStart() override {}
    void onDealCards() override {}
    void onCommand13() override {}
    void onBidTurn(unsigned char, float) override {}
    void onBidResult(unsigned char, float) override {}
    void onDoubleTurn(unsigned char, float) override {}
    void onDoubleResult(unsigned char, bool) override {}
    void onLandlord() override {}
    void onTrustee(unsigned char) override {}
    void onTrusteeStates() override {}
    void onPlayTurn(unsigned char, float) override {}
    // Marks the card list as used, so the work that builds it cannot be optimized away.
    void onOutCard(unsigned char, const std::vector<unsigned char>& cards) override { benchmark::DoNotOptimize(cards); }
    void onOutCardError(int) override {}
    void onGameEnd(unsigned char, bool, bool) override {}
    void onShowHands() override {}
    void onOwnCards() override {}
    void onGameResult(const std::vector<bool>&, const std::vector<int>&, const std::vector<bool>&,
                      const std::vector<bool>&, const std::vector<float>&, const DDZResultData&) override
    {
    }
    void onNotice(const std::string&, int) override {}
    void onPlayerOffline(unsigned char) override {}
    void onPlayerOnline(unsigned char) override {}
    void onReserved() override {}
    void showWarning(const std::string&) override {}
    void showWarningAndExit(const std::string&) override {}
    void selectCards(unsigned char, const std::vector<unsigned char>&) override {}
    void onHandSorted(unsigned char, const std::vector<unsigned char>&) override {}
};

using benchscenes::receive;

// Each capture below runs this body once under its own name, with its text as the measured
// command.
void BM_DecodeCommand(benchmark::State& state, const char* text)
{
    cocos2d::setLogHook([](const std::string&) {});
    // Declared before the delegate that keeps a pointer to it, so it is destroyed after the
    // delegate.
    SilentScene scene;
    DDZGameDelegate delegate(&scene);
    // Seats three players before timing starts, so the measured commands find a table that already
    // has its state.
    receive(delegate, "10@a&b&0&5000&0&-1&0&1&100&&0&0&a#u0#0#1#0#0#0#0#17#1#x;b#u1#0#1#0#0#0#0#17#1#y;"
                      "c#u2#0#1#0#0#0#0#17#1#z");
    for (auto _ : state) {
        // Gives the same 17 cards again before each measured command, so an iteration does not
        // depend on what the last one did to the hand. The reported time therefore covers two
        // commands, this one and the captured text.
        receive(delegate, "51@1&17&1,2,3,4,5,6,7,8,9,10,11,12,13,14,27,40,53");
        receive(delegate, text);
    }
    cocos2d::setLogHook(nullptr);
}

// Unlike the setup message, this one carries card lists, 1,14,54 among the table's fields and
// 5,18,31 inside the first seat's record, so nested lists are split as well.
BENCHMARK_CAPTURE(BM_DecodeCommand, table_state,
                  "10@a&b&0&5000&2&1&200&4&100&1,14,54&0&0&a#u0#1#0#5,18,31#0#1#3#15#4#far;"
                  "b#u1#0#1#-1#0#0#0#17#0#here;c#u2#0#0#0#0#1#0#20#0#near");
BENCHMARK_CAPTURE(BM_DecodeCommand, play_turn, "24@15&0&2&16,17,18,19,20&4&5&7&0");
// The five cards played are all among the 17 given just before, and the 12 in the message is what
// remains of them: 17 - 5.
BENCHMARK_CAPTURE(BM_DecodeCommand, own_play_result, "25@1&0&3,4,5,6,7&4&5&7&0&12&1&2");

} // namespace
