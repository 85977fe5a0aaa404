// The Animal board's costs: the hover test over the eleven outlines for one mouse move, the
// handling of a room state and of a play reply (delegate and board), and one frame of the board
// during a light run (its 0.01 s ticks, fading frames, butterflies, the star timeline), without
// and with drawing in the software renderer, beside the same frame's list drawn with bare SDL
// calls.
#include "BenchDecode.h"
#include "BenchScenes.h"
#include "support/BareDrawList.h"

#include "Animal/AnimalDelegate.h"
#include "Animal/AnimalGameLayer.h"
#include "Animal/UI/AnimalTouchLayer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace cocos2d;
using namespace Animal;

namespace {

// Reacts to the delegate as the game scene does, on a board of its own.
class BenchScene : public IAnimalSceneCallback {
public:
    AnimalGameLayer* board = nullptr;
    AnimalDelegate* delegate = nullptr;
    void onLogin() override {}
    void onRoomState() override
    {
        AnimalData& data = delegate->getData();
        for (int chip = 0; chip < kChips; ++chip)
            board->setChipValue(chip, data.getChipValues()[chip]);
        board->setChipsEnabled(true);
        board->setAreaLimitLabel(data.getAreaLimit());
        board->setTotalLimitLabel(data.getTotalLimit());
        board->setHistoryCount(data.getHistoryCount());
        board->unlockBets();
    }
    void onPlayResult() override { board->startLightRun(delegate->getData().getResult()); }
    void showWarning(const std::string&) override {}
    void showWarningAndExit(const std::string&) override {}
    void onPlayRefused() override { board->unlockBets(); }
};

struct Board {
    explicit Board(bool draw)
    {
        setLogFile("/dev/null");
        HeadlessHarness::Options options;
        options.draw = draw;
        harness = std::make_unique<HeadlessHarness>(options);
        benchscenes::useResources();
        delegate = std::make_unique<AnimalDelegate>(&scene);
        Scene* s = Scene::create();
        board = AnimalGameLayer::create(nullptr);
        board->setDelegate(delegate.get());
        s->addChild(board);
        harness->runScene(s);
        harness->step();
        scene.board = board;
        scene.delegate = delegate.get();
        receive("5@t&r&0&0&10,50,100,500,1000,5000&2000&1000&20&3");
    }
    void receive(const char* text) { benchscenes::receive(*delegate, text); }
    BenchScene scene;
    std::unique_ptr<HeadlessHarness> harness;
    std::unique_ptr<AnimalDelegate> delegate;
    AnimalGameLayer* board = nullptr;
};

void hoverOverOutlines(benchmark::State& state)
{
    Board b(false);
    AnimalTouchLayer* touch = b.board->getTouchLayer();
    Vec2 over = touch->outline(5)->convertToWorldSpaceAR(Vec2::ZERO);
    int i = 0;
    for (auto _ : state) {
        touch->hoverAt(++i % 2 ? over : Vec2(600, 420));
        benchmark::DoNotOptimize(touch);
    }
}
BENCHMARK(hoverOverOutlines);

// The delegate alone: reading the message into the game's data.
class QuietScene : public IAnimalSceneCallback {
public:
    void onLogin() override {}
    void onRoomState() override {}
    void onPlayResult() override {}
    void showWarning(const std::string&) override {}
    void showWarningAndExit(const std::string&) override {}
    void onPlayRefused() override {}
};

void receiveAlone(benchmark::State& state, const char* text)
{
    QuietScene scene;
    AnimalDelegate delegate(&scene);
    benchscenes::receiveAgain(state, delegate, text);
}
void roomState(benchmark::State& state) { receiveAlone(state, "5@t&r&0&0&10,50,100,500,1000,5000&2000&1000&20&3"); }
void playReply(benchmark::State& state) { receiveAlone(state, "10@1&3&80&60&5060"); }
BENCHMARK(roomState);
BENCHMARK(playReply);

// With the board's reaction: chips, labels and the seeded history strip; the run's start.
void roomStateOnBoard(benchmark::State& state)
{
    Board b(false);
    for (auto _ : state)
        b.receive("5@t&r&0&0&10,50,100,500,1000,5000&2000&1000&20&3");
}
void playReplyOnBoard(benchmark::State& state)
{
    Board b(false);
    for (auto _ : state)
        b.receive("10@1&3&80&60&5060");
}
BENCHMARK(roomStateOnBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(playReplyOnBoard);

void runFrame(benchmark::State& state)
{
    Board b(state.range(0) != 0);
    b.receive("10@1&3&80&60&5060");
    b.harness->advance(1.5f); // past the slow start, into the fast middle of the run
    for (auto _ : state) {
        if (!b.board->isLightRunning()) {
            state.PauseTiming();
            b.receive("10@1&3&80&60&5060");
            b.harness->advance(1.5f);
            state.ResumeTiming();
        }
        b.harness->step();
    }
}
BENCHMARK(runFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

void runFrameBare(benchmark::State& state)
{
    Board b(true);
    b.receive("10@1&3&80&60&5060");
    b.harness->advance(1.5f);
    benchbare::bareFrames(state, b.harness->renderer(), b.harness->runningScene(), false);
}
BENCHMARK(runFrameBare)->Unit(benchmark::kMicrosecond);

void runFrameStill(benchmark::State& state)
{
    Board b(true);
    b.receive("10@1&3&80&60&5060");
    b.harness->advance(1.5f);
    benchbare::stillFrames(state, b.harness->renderer(), b.harness->runningScene());
}
BENCHMARK(runFrameStill)->Unit(benchmark::kMicrosecond);

} // namespace
