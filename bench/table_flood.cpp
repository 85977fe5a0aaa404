// A table, headless and without drawing, while a server floods it with ordinary table messages
// (baccarat: chip updates with huge counts, warnings, results, snapshots, player lists; the grab
// tables: 7-byte bets of every seat; the hundred-player table: chip updates; the wheels: results;
// the slot: part switches, spin results with bad icons, bonus starts and spins, dice, rankings,
// broadcasts and notices with hostile numbers).  The flood is the same whether the socket hands
// the game 40 messages a frame and then more while under its time budget (arg 1 = 1) or only 40
// a frame (arg 1 = 0), the same-run reference.  Arg 0: megabytes of flood, or with a negative
// sign a count of messages.  Reported: the time to work through it, the longest frame, the frames
// it took, the scene's nodes (the most and at the end), the running actions and the event
// listeners at the end against those at its start, the resident memory at its start and end and
// the peak of the process; the table must then still answer one more message.
//   build/bench/bench_table_flood --benchmark_filter=Shuihu
#include "GameHall/GameSceneTable.h"
#include "GameHall/PlatformInfo.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/SoundPlayer.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

const char* kConfig = "room#0#0#0#0#0#0#10,50,100,500,1000,5000#1000#100000#100000#0#3000#3000";

double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int countNodes(const Node* node)
{
    int count = 1;
    for (const Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

// One game's flood: the scene switcher's target, the room, what the server says after the
// login command, and the messages it then sends over and over, in turn.
struct FloodGame {
    int target;
    const char* roomId;
    std::string greeting;
    std::vector<std::string> kinds;
};

FloodGame baccarat()
{
    const std::string areas = "100000,100000,100000,100000,100000,100000,100000";
    std::string heaps;
    for (int area = 0; area < 7; ++area)
        heaps += std::string(area ? ";" : "") + "99999,99999,99999,99999,99999,99999";
    std::string players;
    for (int i = 0; i < 60; ++i)
        players += std::to_string(400000 + i) + ",player;";
    return {7, "701", "send 1@demo&10001&0&5000&0\n",
            {"16@" + areas + "&0&" + heaps, "254@a warning of the flood",
             "20@15&b3&85&1,17,5;34,13;100;0;-100;0;4900;-100",
             "5@0&20&3&7731&" + std::string(kConfig) + "&-9#1000000#0#0&" + areas + "&0,0,0,0,0,0,0&58&e0&" + areas +
                 "&" + heaps + "&1,17;34,13;100;0;-100;0;4900;0",
             "94@1&" + players}};
}

// The grab tables' busiest message in a round is a seat's bet: 7 bytes, every seat in turn.
FloodGame grabTable(int target, const char* roomId, int cards)
{
    std::string seats;
    for (int seat = 0; seat < 4; ++seat) {
        seats += std::string(seat ? ";" : "") + "p" + std::to_string(seat) + "#player" + std::to_string(seat) + "#1#0#";
        for (int card = 0; card < cards; ++card)
            seats += card ? ",0" : "0";
        seats += "#0#0#0#here";
    }
    return {target, roomId,
            "send 1@0&demo&0&1000.00&room&0&100\nsend 10@0&0&1&1000&1&-1&" + seats + "\n",
            {"15@0&50", "15@1&50", "15@2&50", "15@3&50"}};
}

FloodGame hundredNiuNiu()
{
    return {12, "1201",
            "send 1@demo&10001&0&5000&0&2500\n"
            "send 5@0&12&3&8841&" + std::string(kConfig) + "&-9#1000000#0#0&0&0,0,0,0&0a53\n",
            {"16@1200&0&1,2,0,0,0,0;0,1,1,0,0,0;2,0,0,0,0,0;0,0,1,0,0,0",
             "16@99999999&0&99999,99999,99999,99999,99999,99999;99999,99999,99999,99999,99999,99999;"
             "99999,99999,99999,99999,99999,99999;99999,99999,99999,99999,99999,99999"}};
}

FloodGame wheel(int target, const char* roomId, const char* name, int kinds)
{
    const std::string room = std::string(name) + "&room&0&0&10,50,100,500,1000,5000&5000&2000&20&5";
    FloodGame game{target, roomId, "send 1@" + std::string(name) + "&5000&demo&0&room&0.05\nsend 5@" + room + "\n", {}};
    for (int kind = 1; kind <= kinds; ++kind)
        game.kinds.push_back("10@1&" + std::to_string(kind) + "&100&" + std::to_string(kind * 50) + "&5000");
    return game;
}

// The slot's messages, the part switches alternating between the double-up and the slot.
FloodGame shuihu()
{
    return {8, "801", "send 1@10001&5000&0&0&room&0\nsend 5@801&room&1\n",
            {"7@bibei&5000", "20@5,6&2&100&5100", "7@main&5100", "10@9,-1,100,2,3,4,5,6,7,1,2,3,4,5,6&1e39&nan&0",
             "10@8,8,8,8,8,8,8,8,8,8,8,8,8,8,8&99999&5000&2147483647", "12@2147483647",
             "11@12,-1,3,4&0&30&1e308&-1e308&5000&1", "7@main&inf", "66@room&20002&name&2500",
             "91@a notice of the flood#2147483647", "30@p0#1000.50#1700000000;p1#999#nan;p2#5#1e300",
             "5@801&room&-1e-30"}};
}

// The flood goes out as raw writes of about 64 KB, each holding whole messages, so the peer keeps
// a few hundred steps rather than one for every message.
std::string floodScript(const FloodGame& game, long amount)
{
    std::string script = "timeout 900\n[server game]\nport 0\nexpect_timeout 600\nexpect 1\n" + game.greeting;
    size_t sent = 0, chunk = 0;
    long count = 0;
    std::string line = "raw ";
    for (size_t i = 0; amount > 0 ? sent < (static_cast<size_t>(amount) << 20) : count < -amount; ++i, ++count) {
        const std::string& text = game.kinds[i % game.kinds.size()];
        line += text + "\\0";
        sent += text.size() + 1;
        chunk += text.size() + 1;
        if (chunk >= 65536) {
            script += line + "\n";
            line = "raw ";
            chunk = 0;
        }
    }
    if (chunk)
        script += line + "\n";
    return script + "send 254@flood over\nwait 600000\n";
}

// The line the socket server logs as it hands the last message of the flood to the game.
std::atomic<bool> g_floodOver{false};

void runFlood(benchmark::State& state, const FloodGame& game)
{
    setLogFile("/dev/null");
    setLogHook([](const std::string& line) {
        if (line == "254@flood over")
            g_floodOver = true;
    });
    const SceneTarget* entry = findSceneTarget(game.target);
    double longestMs = 0, seconds = 0;
    int frames = 0, mostNodes = 0, nodesAfter = 0;
    double rssBefore = 0, rssAfter = 0;
    long actionsBefore = 0, actionsAfter = 0, listenersBefore = 0, listenersAfter = 0;
    bool answered = false;
    for (auto _ : state) {
        g_floodOver = false;
        HeadlessHarness harness;
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
        for (const std::string& sheet : entry->sheets)
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist", sheet + ".png");
        qixpeer::Scenario scenario;
        std::string error;
        if (!qixpeer::parseScenario(floodScript(game, static_cast<long>(state.range(0))), scenario, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        scenario.cipher.socketKey = "unused";
        scenario.loginKey = "unused";
        scenario.pacePercent = 0;
        qixpeer::Peer peer(scenario);
        if (!peer.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        PlatformInfo* session = PlatformInfo::getInstance();
        session->setIp("127.0.0.1");
        session->setPort(peer.serverPort("game"));
        session->setRoomId(game.roomId);
        session->setUid("demo");
        session->setKey("demosession");
        session->selectGame(game.target);
        CCSocketServer::getInstance()->setMessageSecondsPerTick(
            state.range(1) ? CCSocketServer::kMessageSecondsPerTick : 0.0);
        Scene* scene = entry->createScene();
        harness.runScene(scene);
        harness.step();
        Director* director = Director::getInstance();
        actionsBefore = static_cast<long>(director->getActionManager()->getNumberOfRunningActions());
        listenersBefore = static_cast<long>(director->getEventDispatcher()->getListenerCount());
        rssBefore = residentMb();
        const auto begun = std::chrono::steady_clock::now();
        const auto deadline = begun + std::chrono::minutes(10);
        while (!answered && std::chrono::steady_clock::now() < deadline) {
            const auto start = std::chrono::steady_clock::now();
            harness.step();
            longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - start).count());
            ++frames;
            if (director->getRunningScene() != scene)
                break;
            if (frames % 16 == 0)
                mostNodes = std::max(mostNodes, countNodes(scene));
            answered = g_floodOver;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        nodesAfter = countNodes(scene);
        mostNodes = std::max(mostNodes, nodesAfter);
        rssAfter = residentMb();
        actionsAfter = static_cast<long>(director->getActionManager()->getNumberOfRunningActions());
        listenersAfter = static_cast<long>(director->getEventDispatcher()->getListenerCount());
        CCSocketServer::getInstance()->setDelegate(nullptr);
        CCSocketServer::getInstance()->close();
        CCSocketServer::getInstance()->setMessageSecondsPerTick(CCSocketServer::kMessageSecondsPerTick);
        SoundPlayer::getInstance()->stopAll();
        peer.stop();
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["frames"] = frames;
    state.counters["seconds"] = seconds;
    state.counters["most_nodes"] = mostNodes;
    state.counters["nodes"] = nodesAfter;
    state.counters["rss_at_start_mb"] = rssBefore;
    state.counters["rss_mb"] = rssAfter;
    state.counters["actions"] = static_cast<double>(actionsAfter);
    state.counters["actions_at_start"] = static_cast<double>(actionsBefore);
    state.counters["listeners"] = static_cast<double>(listenersAfter);
    state.counters["listeners_at_start"] = static_cast<double>(listenersBefore);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["answered"] = answered ? 1 : 0;
    setLogHook(nullptr);
}

void Baccarat(benchmark::State& state) { runFlood(state, baccarat()); }
void NiuNiu(benchmark::State& state) { runFlood(state, grabTable(5, "501", 5)); }
void SanGong(benchmark::State& state) { runFlood(state, grabTable(11, "1101", 3)); }
void HundredNiuNiu(benchmark::State& state) { runFlood(state, hundredNiuNiu()); }
void Animal(benchmark::State& state) { runFlood(state, wheel(10, "1001", "name", 12)); }
void Benz(benchmark::State& state) { runFlood(state, wheel(9, "901", "name", 8)); }
void Shuihu(benchmark::State& state) { runFlood(state, shuihu()); }
// Part switches alone: to the slot shown, which makes a new slot.
void ShuihuSwitches(benchmark::State& state) { runFlood(state, {8, "801", shuihu().greeting, {"7@main&5000"}}); }

#define QIX_FLOOD(game, ...) BENCHMARK(game)->ArgsProduct({{__VA_ARGS__}, {1, 0}})->Iterations(1)->Unit(benchmark::kMillisecond)
QIX_FLOOD(Baccarat, 10, 1);
QIX_FLOOD(NiuNiu, 10, 1, -20000);
QIX_FLOOD(SanGong, 10, 1);
QIX_FLOOD(HundredNiuNiu, 10, 1);
QIX_FLOOD(Animal, 10, -20000);
QIX_FLOOD(Benz, 10, -20000);
QIX_FLOOD(Shuihu, 10, 1);
QIX_FLOOD(ShuihuSwitches, 1);

} // namespace
