// The first round of every game as a player meets it: a cold start (no picture, text, font,
// layout or sprite frame made yet), the scene switcher loading the game's sheets, the table built,
// and one whole round against the demo's scripted game server on 127.0.0.1, each frame stepped,
// drawn and timed.  Every first-round cost is a one-time cost, so each iteration starts cold
// again.  The counters: the longest frame of the round (longest_ms), which frame it was (at_frame;
// 0 is the frame that built the table), its split (update_ms without the messages, draw_ms,
// messages_ms), the round's frame count, the longest frame by the main thread's processor time
// (cpu_longest_ms, cpu_at_frame: the frame's own work, less swayed by a busy machine) and
// `played`, 1 when the round reached its end as scripted.
//   build/bench/bench_first_round --benchmark_counters_tabular=true 2>/dev/null
// FirstRoundWindow/<game> plays the same round drawn in a real window (under xvfb-run; skipped
// without a display).
// The frames run at the round's real pace (60 a second, the peer's waits as scripted), so a round
// takes as long as it takes a player; QIX_FIRST_ROUND_PACE=25 plays it four times faster (frames
// and the peer's waits alike).  QIX_FIRST_ROUND_PNG_DIR=<folder> saves each round's last frame;
// QIX_FIRST_ROUND_LONG_MS=<ms> writes every frame whose processor time exceeds it to the standard
// error with its split and the log lines it wrote (the messages it handled among them).
#include "BenchScenes.h"

#include "support/DemoScenario.h"
#include "support/NodeBounds.h"
#include "support/SessionAtPeer.h"
#include "support/TableSingletons.h"

#include "AppDelegate.h"
#include "Animal/AnimalGameLayer.h"
#include "Animal/AnimalGameScene.h"
#include "Animal/UI/AnimalResultLayer.h"
#include "Animal/UI/AnimalTouchLayer.h"
#include "BJL/BJLGameScene.h"
#include "Benz/BenzGameLayer.h"
#include "Benz/BenzGameScene.h"
#include "Benz/UI/BenzResultLayer.h"
#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZGameScene.h"
#include "DDZ/DDZOperatorNode.h"
#include "GameHall/LoadingScene.h"
#include "GameHall/PlatformInfo.h"
#include "NN2/NN2GameScene.h"
#include "SSGoo/SSGooGameLayer.h"
#include "SSGoo/SSGooGameScene.h"
#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/ShuihuGameScene.h"
#include "Shuihu/ShuihuLayer.h"
#include "UP/UPGameLayer.h"
#include "UP/UPGameScene.h"
#include "2d/Scene.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/GameConfig.h"
#include "common/SendCommand.h"
#include "platform/HeadlessGLView.h"
#include "platform/HeadlessHarness.h"
#include "renderer/FontCache.h"
#include "ui/Button.h"

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

using namespace cocos2d;

namespace {

using Clock = std::chrono::steady_clock;

double pacePercent()
{
    const char* pace = std::getenv("QIX_FIRST_ROUND_PACE");
    const int value = pace ? std::atoi(pace) : 100;
    return value >= 1 && value <= 100 ? value : 100;
}

struct Longest {
    double ms = 0;
    int frame = -1;
    FrameReport::Frame split;
};

// The main thread's processor time: a frame's own work, whatever else the machine runs.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One game's table from a cold start against its demo server, and the frames of its round.
class FirstRound {
public:
    // `window`: a real window's renderer to draw on instead of the offscreen one (the caller owns it).
    FirstRound(const char* server, const char* room, int gameType, Renderer* window) : gameType(gameType)
    {
        setLogHook([this](const std::string& line) {
            if (frameLog.size() < 40)
                frameLog.push_back(line.substr(0, 160));
        });
        releaseTableSingletons();
        FontCache::destroyInstance();
        GameConfig::destroyInstance();
        HeadlessHarness::Options options;
        options.draw = window == nullptr;
        harness = std::make_unique<HeadlessHarness>(options);
        if (window) {
            harness->director()->setRenderer(window);
            harness->view()->setRenderer(window);
        }
        benchscenes::useResources();
        std::vector<std::string> folders;
        for (const char* folder : AppDelegate::kResourceFolders)
            folders.push_back(folder);
        FileUtils::getInstance()->setSearchPaths(folders);
        GameConfig::getInstance()->setIsEncrypt("0");
        qixpeer::Scenario scenario;
        std::string error;
        if (!loadDemoScenario(scenario, error)) {
            failure = error;
            return;
        }
        scenario.servers.erase(std::remove_if(scenario.servers.begin(), scenario.servers.end(),
                                              [server](const qixpeer::GameServerScript& s) { return s.name != server; }),
                               scenario.servers.end());
        scenario.hall.enabled = false;
        scenario.hall.rooms.clear();
        scenario.pacePercent = static_cast<int>(pacePercent());
        peer = std::make_unique<qixpeer::Peer>(scenario);
        peer->logger().setQuiet(true);
        if (!peer->start(error)) {
            failure = error;
            return;
        }
        pointSessionAt(*peer, server, room, "demosession2026");
        PlatformInfo::getInstance()->selectGame(gameType);
    }

    ~FirstRound()
    {
        CCSocketServer::getInstance()->setDelegate(nullptr);
        CCSocketServer::getInstance()->close();
        harness.reset();
        if (peer)
            peer->stop();
        releaseTableSingletons();
        FontCache::destroyInstance();
        GameConfig::destroyInstance();
        setLogHook(nullptr);
    }

    // The switcher loads the sheets as the program's does, then the table scene starts: from
    // that frame on every frame counts.
    bool enter()
    {
        if (!failure.empty())
            return false;
        harness->runScene(LoadingScene::createScene(gameType));
        Scene* loading = harness->runningScene();
        const auto until = Clock::now() + std::chrono::seconds(60);
        while (harness->runningScene() == loading || !harness->runningScene()) {
            if (Clock::now() > until)
                return fail("the switcher did not start the table");
            frame();
        }
        // The frame that switched scenes built the table: it is the round's first.
        counting = true;
        note();
        writeIfLong();
        return true;
    }

    // The table layer of the running scene.
    template <class Table> Table* table() const
    {
        Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<Table*>(scene->getChildren().at(0)) : nullptr;
    }

    // One frame of 1/60 s, then a rest until the frame's share of real time (at the pace) is up.
    void frame()
    {
        frameLog.clear();
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpuMs();
        harness->step();
        lastCpuMs = threadCpuMs() - cpuStart;
        lastStepMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (counting) {
            note();
            writeIfLong();
        }
        const auto period = std::chrono::duration<double>(pacePercent() / 100.0 / 60.0);
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(period));
    }

    // Frames until `done` holds; false (the round marked failed with `what`) after 120 s of real
    // time, which only guards against a hang.
    bool until(const std::function<bool()>& done, const char* what)
    {
        if (!failure.empty())
            return false;
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (!done()) {
            if (Clock::now() > deadline)
                return fail(what);
            frame();
        }
        return true;
    }
    // Frames for `seconds` of the round's time.
    void play(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && failure.empty(); ++i)
            frame();
    }

    // How many messages starting with `prefix` the server has sent.
    int serverSent(const std::string& prefix) const
    {
        const std::string marker = " server> " + prefix;
        int n = 0;
        for (const std::string& line : peer->transcript())
            n += line.find(marker) != std::string::npos;
        return n;
    }
    bool afterServer(const std::string& prefix, int count = 1)
    {
        return until([&] { return serverSent(prefix) >= count; }, ("the server's " + prefix).c_str());
    }

    // A tap on the node's centre, handled before the next frame.
    bool tap(Node* node, const char* what)
    {
        if (!node)
            return fail(what);
        harness->tap(nodebounds::worldCentre(node));
        return true;
    }
    void click(const Vec2& point) { harness->click(point); }

    bool fail(const std::string& what)
    {
        if (failure.empty())
            failure = what;
        return false;
    }
    void finish()
    {
        played = failure.empty();
        if (const char* dir = std::getenv("QIX_FIRST_ROUND_PNG_DIR"))
            harness->saveFrame(std::string(dir) + "/first-round-" + std::to_string(gameType) + ".png");
    }

    Longest longest;
    Longest longestCpu; // by the main thread's processor time
    int frames = 0;
    bool played = false;
    std::string failure;

private:
    void writeIfLong() const
    {
        static const char* threshold = std::getenv("QIX_FIRST_ROUND_LONG_MS");
        if (!threshold || lastCpuMs <= std::atof(threshold))
            return;
        const FrameReport::Frame& split = harness->director()->getFrameReport().lastFrame();
        std::fprintf(stderr, "long frame: game %d, frame %d, %.1f ms (processor %.1f ms; update %.1f, drawing %.1f, messages %.1f)\n",
                     gameType, frames - 1, lastStepMs, lastCpuMs, (split.update - split.messages) * 1000.0,
                     split.drawing * 1000.0, split.messages * 1000.0);
        for (const std::string& line : frameLog)
            std::fprintf(stderr, "    %s\n", line.c_str());
    }

    void note()
    {
        if (lastStepMs > longest.ms) {
            longest.ms = lastStepMs;
            longest.frame = frames;
            longest.split = harness->director()->getFrameReport().lastFrame();
        }
        if (lastCpuMs > longestCpu.ms) {
            longestCpu.ms = lastCpuMs;
            longestCpu.frame = frames;
        }
        ++frames;
    }

    int gameType;
    std::unique_ptr<HeadlessHarness> harness;
    std::unique_ptr<qixpeer::Peer> peer;
    bool counting = false;
    double lastStepMs = 0;
    double lastCpuMs = 0;
    std::vector<std::string> frameLog;
};

// The five-seat and grab tables: the player's answers are what their buttons send, after the
// server's message that opens each turn; the round ends with the settlement (60) or the result
// list (25) and the seconds its panels take to show.
struct Answer {
    const char* after; // the server's message that opens the turn
    int count;         // which one of them
    int command;
    std::vector<std::string> items;
};

void answerAll(FirstRound& r, const std::vector<Answer>& answers, const char* end, float settle)
{
    for (const Answer& a : answers) {
        if (!r.afterServer(a.after, a.count))
            return;
        r.play(0.5f); // the player takes a moment
        if (a.items.empty())
            sendCommand(a.command, {});
        else if (a.items.size() == 1)
            sendCommand(a.command, {a.items[0]});
        else
            sendCommand(a.command, {a.items[0], a.items[1]});
    }
    if (r.afterServer(end))
        r.play(settle);
}

void holdem(FirstRound& r) { answerAll(r, {{"16@20&0", 1, 16, {"0.00"}}}, "25@", 4.0f); }

void showhand(FirstRound& r)
{
    answerAll(r,
              {{"16@30&0", 1, 16, {"0.00"}},
               {"16@30&0", 2, 16, {"0.00"}},
               {"16@30&0", 3, 16, {"0.00"}},
               {"31@", 1, 32, {"0"}},
               {"16@30&0", 4, 16, {"0.00"}}},
              "60@", 4.0f);
}

void jinhua(FirstRound& r) { answerAll(r, {{"17@30&0", 1, 17, {"1.00"}}}, "60@", 4.0f); }

// Niu Niu and San Gong: a grab, the third multiple, the show.
void grabTable(FirstRound& r) { answerAll(r, {{"12@8&1", 1, 12, {"1"}}, {"16@", 1, 15, {"3.00"}}, {"18@", 1, 19, {}}}, "60@", 5.0f); }

// Dou Di Zhu: a bid of three, no double, the rocket and then one card a turn until the hand is
// empty.
void dizhu(FirstRound& r)
{
    auto* table = r.table<DDZGameScene>();
    if (!table) {
        r.fail("no Dou Di Zhu table");
        return;
    }
    DDZGameDelegate* delegate = table->getDelegate();
    DDZOperatorNode* panel = table->getOperatorNode();
    auto ownTurn = [&](int mode) { return r.until([&] { return panel->isShown() && panel->getOperatorMode() == mode; }, "the player's turn"); };
    if (!ownTurn(1))
        return;
    r.play(0.5f);
    delegate->sendBid(3);
    if (!ownTurn(2))
        return;
    r.play(0.5f);
    delegate->sendDouble(false);
    for (size_t left = 20; left > 0;) {
        if (!r.until([&] { return delegate->getTurnSeat() == 0 && delegate->getSeatHand(0).size() == left; }, "the lead"))
            return;
        r.play(0.5f);
        const std::vector<unsigned char> hand = delegate->getSeatHand(0);
        std::vector<unsigned char> cards{hand.front()};
        if (left == 20) {
            cards.clear();
            for (unsigned char card : hand)
                if (card == 0x4E || card == 0x4F)
                    cards.push_back(card);
        }
        delegate->sendOutCard(cards);
        left -= cards.size();
    }
    if (r.afterServer("60@"))
        r.play(5.0f);
}

// Baccarat and hundred-player Niu Niu: the chip of 100 on area 1 when the bets open, then the
// deal, the result and its panels.
template <class Scene> void bettingTable(FirstRound& r)
{
    if (!r.afterServer("15@"))
        return;
    r.play(1.0f);
    auto* table = r.table<Scene>();
    if (!table) {
        r.fail("no betting table");
        return;
    }
    table->getDelegate()->sendBet(1, table->getDelegate()->getRoomInfo().getChipValue(2));
    if (r.afterServer("20@"))
        r.play(8.0f);
}

// The slot: a spin that wins nothing, then one with two winning lines, shown until the slot is idle.
void shuihu(FirstRound& r)
{
    auto* game = r.table<ShuihuGameScene>();
    if (!game || !r.afterServer("5@"))
        return;
    for (int spin = 1; spin <= 2; ++spin) {
        r.play(0.5f);
        game->getDelegate()->sendSpin(1);
        if (!r.afterServer("10@", spin) ||
            !r.until([&] { return game->getSlotLayer() && game->getSlotLayer()->getState() != ShuihuLayer::kIdle; }, "the spin") ||
            !r.until([&] { return game->getSlotLayer()->getState() == ShuihuLayer::kIdle; }, "the slot idle again"))
            return;
    }
    r.play(1.0f);
}

// Fishing: the room fills with fish, then the player fires at the middle of the sea for 20 s.
void fishing(FirstRound& r)
{
    if (!r.afterServer("5@"))
        return;
    r.play(3.0f);
    for (int shot = 0; shot < 60; ++shot) {
        r.click(Vec2(560.0f + static_cast<float>(shot % 7) * 20.0f, 380.0f));
        r.play(1.0f / 3);
    }
    r.play(2.0f);
}

// The wheels: the chip of 10 on two areas, Start, the run and the result panel until it closes.
template <class Game, class Board>
void wheel(FirstRound& r, Node* (*area)(Board*, int), bool (*resultShown)(Game*))
{
    auto* game = r.table<Game>();
    Board* board = game ? game->getBoard() : nullptr;
    if (!board || !r.until([&] { return board->getChips().box(0)->isEnabled(); }, "the chips"))
        return;
    r.play(1.0f);
    if (!r.tap(board->getChips().box(0), "the chip"))
        return;
    r.play(0.3f);
    for (int a : {1, 3}) {
        if (!r.tap(area(board, a), "an area"))
            return;
        r.play(0.3f);
    }
    if (!r.tap(board->getStartButton(), "Start") || !r.afterServer("10@") ||
        !r.until([&] { return resultShown(game); }, "the result") ||
        !r.until([&] { return !resultShown(game); }, "the result closed"))
        return;
    r.play(1.0f);
}

void benz(FirstRound& r)
{
    wheel<Benz::BenzGameScene, Benz::BenzGameLayer>(
        r, [](Benz::BenzGameLayer* board, int a) -> Node* { return board->mask(a); },
        [](Benz::BenzGameScene* game) { return game->getResultLayer()->isVisible(); });
}

void animal(FirstRound& r)
{
    wheel<Animal::AnimalGameScene, Animal::AnimalGameLayer>(
        r, [](Animal::AnimalGameLayer* board, int a) -> Node* { return board->getTouchLayer()->areaButton(a); },
        [](Animal::AnimalGameScene* game) { return game->getResultLayer()->isShown(); });
}

// The fruit machine: a chip on one fruit, Start, the lamps run to the win.
void fruitMachine(FirstRound& r)
{
    auto* game = r.table<SSGoo::SSGooGameScene>();
    SSGoo::SSGooGameLayer* board = game ? game->getBoard() : nullptr;
    if (!board || !r.afterServer("5@"))
        return;
    r.play(1.0f);
    if (!r.tap(board->getButton(1001), "a fruit"))
        return;
    r.play(0.3f);
    const int before = board->getRoundsFinished();
    if (!r.tap(board->getButton(1107), "Start") ||
        !r.until([&] { return board->getRoundsFinished() > before; }, "the lamps stopped"))
        return;
    r.play(2.0f);
}

// The roulette: a chip on 17 and on red, Spin, the ball runs and the board opens again.
void roulette(FirstRound& r)
{
    auto* game = r.table<UPGameScene>();
    UPGameLayer* board = game ? game->getBoard() : nullptr;
    if (!board || !r.afterServer("5@"))
        return;
    r.play(1.0f);
    for (int area : {17, 41}) {
        if (!r.tap(board->getButton(1103), "a chip"))
            return;
        const Rect box = board->getAreaRect(area);
        r.click(Vec2(box.getMidX(), box.getMidY()));
        r.play(0.3f);
    }
    if (!r.tap(board->getButton(2000), "Spin") ||
        !r.until([&] { return board->getState() == Spinning; }, "the spin") ||
        !r.until([&] { return board->getState() == Betting; }, "the board open again"))
        return;
    r.play(2.0f);
}

struct Game {
    const char* name;
    int type;
    const char* server;
    const char* room;
    void (*play)(FirstRound&);
};

const Game kGames[] = {
    {"DZ", 1, "texas", "101", holdem},
    {"SH", 2, "showhand", "201", showhand},
    {"DDZ", 3, "dizhu", "301", dizhu},
    {"JH", 4, "jinhua", "401", jinhua},
    {"NN", 5, "niuniu", "501", grabTable},
    {"FISH", 6, "fishing", "601", fishing},
    {"BJL", 7, "baccarat", "701", bettingTable<BJLGameScene>},
    {"Shuihu", 8, "shuihu", "801", shuihu},
    {"Benz", 9, "ddche", "901", benz},
    {"Animal", 10, "ffniao", "1001", animal},
    {"YE", 11, "yeyeye", "1101", grabTable},
    {"NN2", 12, "niuniu2", "1201", bettingTable<NN2GameScene>},
    {"SSGoo", 13, "ssgoo", "1301", fruitMachine},
    {"UP", 14, "uupan", "1401", roulette},
};

// A window's first frames pay what the driver does once (its shaders made, its first uploads):
// in the program the login screen has paid that long before a table opens.
void warmUp(Renderer* renderer)
{
    Director::getInstance()->setRenderer(renderer);
    Texture2D* texture = benchscenes::fishTexture(64, 40, 90);
    Node* root = Node::create();
    root->retain();
    root->addChild(LayerColor::create(Color4B(10, 40, 90, 255), 300, 200));
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    sprite->setRotation(30);
    root->addChild(sprite);
    for (int frame = 0; frame < 3; ++frame) {
        renderer->beginFrame();
        root->visit(renderer, AffineTransform::IDENTITY, 0);
        renderer->endFrame();
    }
    root->release();
    texture->release();
    Director::getInstance()->setRenderer(nullptr);
    Director::destroyInstance();
}

// With `inWindow` the frames are drawn in a real window (run under xvfb-run or with a display).
void firstRound(benchmark::State& state, const Game& game, bool inWindow)
{
    std::unique_ptr<benchscenes::BenchWindow> window;
    if (inWindow) {
        window = std::make_unique<benchscenes::BenchWindow>(state, 1136, 640);
        if (!window->ready())
            return;
        warmUp(window->renderer());
    }
    Longest worst, worstCpu;
    int frames = 0;
    bool played = true;
    for (auto _ : state) {
        FirstRound round(game.server, game.room, game.type, window ? window->renderer() : nullptr);
        if (round.enter())
            game.play(round);
        round.finish();
        if (round.longest.ms > worst.ms)
            worst = round.longest;
        if (round.longestCpu.ms > worstCpu.ms)
            worstCpu = round.longestCpu;
        frames = std::max(frames, round.frames);
        played = played && round.played;
        if (!round.played)
            state.SetLabel("not played to its end: " + round.failure);
        else if (window)
            state.SetLabel(rendererBackendName(window->renderer()));
    }
    state.counters["longest_ms"] = worst.ms;
    state.counters["at_frame"] = worst.frame;
    state.counters["update_ms"] = (worst.split.update - worst.split.messages) * 1000.0;
    state.counters["draw_ms"] = worst.split.drawing * 1000.0;
    state.counters["messages_ms"] = worst.split.messages * 1000.0;
    state.counters["frames"] = frames;
    state.counters["cpu_longest_ms"] = worstCpu.ms;
    state.counters["cpu_at_frame"] = worstCpu.frame;
    state.counters["played"] = played ? 1 : 0;
}

const bool registered = [] {
    for (bool inWindow : {false, true})
        for (const Game& game : kGames)
            benchmark::RegisterBenchmark((std::string(inWindow ? "FirstRoundWindow/" : "FirstRound/") + game.name).c_str(),
                                         firstRound, game, inWindow)
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
    return true;
}();

} // namespace
