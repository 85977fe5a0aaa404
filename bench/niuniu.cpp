// The Niu Niu table's costs: the delegate's handling of a five-seat table state and of a five-row
// round result, and one frame of the busiest table (five seat clocks running, 25 cards in flight,
// the three hints' timelines and five hand-type effects), updated only and also drawn in the
// software renderer, beside the same frame's list drawn with bare SDL calls.
#include "BenchScenes.h"
#include "support/BareDrawList.h"

#include "NN/NNGameDelegate.h"
#include "NN/NNHandCardNode.h"
#include "NN/NNQuietSceneCallback.h"
#include "NN/NNUIOutCardLayer.h"
#include "NN/NNUIPlayerNode.h"
#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"
#include "renderer/Renderer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace cocos2d;

// Declared ahead because handle() brings the delegate to a logged-in table before it times
// anything.
void receiveLogin(NNGameDelegate& delegate);

void handle(benchmark::State& state, const std::string& text)
{
    // An empty hook takes the log lines while the delegate works. It is removed at the end so that
    // later benchmarks do not run with it.
    setLogHook([](const std::string&) {});
    // Declared before the delegate, which holds its address, so it is destroyed after it.
    NNQuietSceneCallback scene;
    NNGameDelegate delegate(&scene);
    receiveLogin(delegate);
    CCMessage message;
    // Parsed once, before the loop: the time covers the delegate's handling and not the parsing.
    // Each pass hands over the same message, so from the second pass on the delegate already holds
    // its contents.
    message.parse(text.c_str(), '@', '&');
    for (auto _ : state) {
        delegate.onMessageReceived(&message);
        benchmark::DoNotOptimize(delegate.getRoomInfo()->getPlayerCount());
    }
    setLogHook(nullptr);
}

void receiveLogin(NNGameDelegate& delegate)
{
    CCMessage login;
    // '@' ends the command and '&' parts the items. The login goes first, and the table that
    // follows seats "me", the name given here.
    login.parse("1@0&me&0&1000&Room&0.05&100", '@', '&');
    delegate.onMessageReceived(&login);
    CCMessage table;
    table.parse("10@0&0&0&1000&1&2&a#me#1#0#1,2,3,4,5#7#0#2#A;b#B#1#0#6,7,8,9,10#0#0#1#B;c#C#1#0#1,2,3,4,5#3#0#1#C;"
                "d#D#1#0#1,2,3,4,5#10#0#1#D;e#E#1#0#1,2,3,4,5#11#0#1#E",
                '@', '&');
    delegate.onMessageReceived(&table);
}

void DelegateTableState(benchmark::State& state)
{
    // Same command and record form as the table set up by receiveLogin: ';' parts the five seats
    // and '#' the nine fields of each. The ids and names differ from those seated before, and the
    // names and places are multi-byte text.
    handle(state, "10@0&0&2&1000.5&3&1&u1#阿强#1#0#1,2,3,4,5#7#0#2#广东;u2#小美#1#0#14,15,16,17,18#0#0#1#上海;"
                  "u3#demo#1#0#27,28,29,30,31#10#0#3#本地;u4#老王#1#1#40,41,42,43,44#11#0#1#北京;u5#大刘#1#0#52,53,54,1,2#4#0#5#深圳");
}
BENCHMARK(DelegateTableState);

void DelegateGameResult(benchmark::State& state)
{
    // The five rows use the names seated by receiveLogin. Their fifth fields, 5, -2, 30, 10 and
    // -43, add up to zero.
    handle(state, "60@1&0#B#0#1#5#1;1#C#0#1#-2#0;2#me#1#0#30#7;3#D#0#2#10#11;4#E#0#3#-43#10");
}
BENCHMARK(DelegateGameResult);

// The busiest table: five seats counting, 25 cards flying, three looping hints, five effects.
struct BusyTable {
    // The one node this struct retains. The layer and the hands below are plain pointers, kept
    // alive as children of this root.
    Node* root = nullptr;
    NNUIOutCardLayer* deal = nullptr;
    std::vector<NNHandCardNode*> hands;
    int frame = 0;

    BusyTable()
    {
        // Clears what an earlier benchmark left in the Director, so that update() drives this
        // table alone. It must come before any node is made.
        Director::reset();
        benchscenes::useResources();
        root = Node::create();
        // The pool is cleared at the end of this constructor and in every update(), which would
        // free an unretained root.
        root->retain();
        deal = NNUIOutCardLayer::create();
        deal->setOutCardPos(Vec2(568, 330));
        root->addChild(deal);
        for (int v = 0; v < 5; ++v) {
            auto* seat = NNUIPlayerNode::create();
            seat->setPosition(Vec2(150.0f + 200 * v, 100));
            root->addChild(seat);
            // A time so long that the clock is still counting at the end of a run.
            seat->startClock(1e6f, false);
            auto* hand = NNHandCardNode::create();
            hand->setPosition(Vec2(150.0f + 200 * v, 250));
            root->addChild(hand);
            hands.push_back(hand);
            auto* niu = NNHandCardNode2::create();
            niu->setPosition(Vec2(150.0f + 200 * v, 450));
            root->addChild(niu);
            // The seats show types 1, 2, 3, 4 and 11, so five different effects run at once.
            niu->showNiuType(v == 4 ? 11 : v + 1);
        }
        for (const char* file : {"Action/niuniu/nn_ts_fenzuzhong_1.csb", "Action/niuniu/nn_ts_kaishipinniu.csb",
                                 "Action/niuniu/nn_ts_dengdaixiazhu.csb"}) {
            Node* hint = CSLoader::createNode(file);
            auto* timeline = CSLoader::createTimeline(file);
            // The clip has to be registered before play() can find it by name.
            timeline->addAnimationInfo("kaishi", 0, 60);
            hint->runAction(timeline);
            timeline->play("kaishi", true);
            root->addChild(hint);
        }
        // No scene is run here, so the tree is entered by hand; until then its actions and timers
        // stay paused.
        root->onEnter();
        redeal();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    ~BusyTable()
    {
        // Leaves the tree before letting it go, the counterpart of the onEnter() in the
        // constructor, and resets the Director after the nodes.
        root->onExit();
        root->release();
        Director::reset();
    }
    void redeal()
    {
        // Goes round the table as a dealer does: the first card of all five hands, then the
        // second, up to 25 targets. All are queued before the deal starts.
        for (int c = 0; c < 5; ++c)
            for (NNHandCardNode* hand : hands)
                deal->addTarget(hand->getCardSprite(c));
        deal->startDeal();
    }
    void update()
    {
        // The deal lasts 3.5 s; a new one starts as the last card lands, so cards always fly.
        if (++frame % 210 == 0)
            redeal();
        // Does a frame's work by hand: timers, then actions, then the pool, which comes last so
        // that objects autoreleased by callbacks live until the frame is over.
        Director* director = Director::getInstance();
        director->getScheduler()->update(1.0f / 60);
        director->getActionManager()->update(1.0f / 60);
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
};

void BusiestTableUpdate(benchmark::State& state)
{
    BusyTable table;
    for (auto _ : state)
        table.update();
    // A snapshot after the last frame, not an average: the children the deal layer has at that
    // moment.
    state.counters["flying"] = static_cast<double>(table.deal->getChildrenCount());
}
BENCHMARK(BusiestTableUpdate)->Unit(benchmark::kMicrosecond);

void BusiestTableDrawn(benchmark::State& state)
{
    BusyTable table;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    // Set after the table is built, because the BusyTable constructor resets the Director.
    Director::getInstance()->setRenderer(renderer);
    benchbare::clientFrame(renderer, table.root); // the pictures made, before the timing
    for (auto _ : state) {
        table.update();
        renderer->beginFrame();
        // Draws from the root with no parent transform and no flags handed down, in place of a
        // running scene.
        table.root->visit(renderer, AffineTransform::IDENTITY, 0);
        renderer->endFrame();
    }
    state.counters["draw_calls"] = renderer->getDrawCalls();
}
BENCHMARK(BusiestTableDrawn)->Unit(benchmark::kMillisecond);

void BusiestTableBare(benchmark::State& state)
{
    BusyTable table;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    Director::getInstance()->setRenderer(renderer);
    for (int frame = 0; frame < 60; ++frame) // a second into the deal: cards in flight
        table.update();
    // The helper receives the state and runs the timing loop itself. The table is not updated
    // again in this function, and 60 updates are well short of the 210 that start a new deal.
    benchbare::bareFrames(state, renderer, table.root, false);
    // The Director must forget the renderer before it is deleted, since the table's destructor
    // runs later and still uses the Director.
    Director::getInstance()->setRenderer(nullptr);
    delete renderer;
}
BENCHMARK(BusiestTableBare)->Unit(benchmark::kMillisecond);

void BusiestTableStill(benchmark::State& state)
{
    BusyTable table;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    Director::getInstance()->setRenderer(renderer);
    for (int frame = 0; frame < 60; ++frame) // a second into the deal: cards in flight
        table.update();
    // Same preparation as BusiestTableBare, with the loop again inside the helper; just the way of
    // drawing differs.
    benchbare::stillFrames(state, renderer, table.root);
    Director::getInstance()->setRenderer(nullptr);
    delete renderer;
}
BENCHMARK(BusiestTableStill)->Unit(benchmark::kMillisecond);

} // namespace
