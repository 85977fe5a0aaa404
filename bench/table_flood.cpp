// A baccarat table, headless and without drawing, while a server floods it with 10 MB of ordinary
// table messages (chip updates with huge counts, warnings, results, snapshots, player lists).
// Reported: the longest frame, the frames it took, the scene's largest node count and the peak
// resident memory; the table must then still answer one more message.
#include "BJL/BJLGameScene.h"
#include "GameHall/PlatformInfo.h"
#include "2d/Scene.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIWarning.h"
#include "common/TextTable.h"
#include "peer/Peer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/Text.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace cocos2d;

namespace {

const char* kConfig = "room#0#0#0#0#0#0#10,50,100,500,1000,5000#1000#100000#100000#0#3000#3000";

int countNodes(const Node* node)
{
    int count = 1;
    for (const Node* child : node->getChildren())
        count += countNodes(child);
    return count;
}

std::string floodScript(size_t bytes)
{
    const std::string areas = "100000,100000,100000,100000,100000,100000,100000";
    std::string heaps;
    for (int area = 0; area < 7; ++area)
        heaps += std::string(area ? ";" : "") + "99999,99999,99999,99999,99999,99999";
    std::string players;
    for (int i = 0; i < 60; ++i)
        players += std::to_string(400000 + i) + ",player;";
    const std::string kinds[] = {
        "send 16@" + areas + "&0&" + heaps,
        "send 254@a warning of the flood",
        "send 20@15&b3&85&1,17,5;34,13;100;0;-100;0;4900;-100",
        "send 5@0&20&3&7731&" + std::string(kConfig) + "&-9#1000000#0#0&" + areas + "&0,0,0,0,0,0,0&58&e0&" + areas +
            "&" + heaps + "&1,17;34,13;100;0;-100;0;4900;0",
        "send 94@1&" + players,
    };
    std::string script = "timeout 600\n[server game]\nport 0\nexpect_timeout 300\nexpect 1\n"
                         "send 1@demo&10001&0&5000&0\n";
    size_t sent = 0;
    for (int i = 0; sent < bytes; ++i) {
        const std::string& line = kinds[i % 5];
        script += line + "\n";
        sent += line.size() - 5;
    }
    return script + "send 254@flood over\nwait 300000\n";
}

void TableFlood(benchmark::State& state)
{
    setLogFile("/dev/null");
    setLogHook([](const std::string&) {});
    double longestMs = 0, seconds = 0;
    int frames = 0, mostNodes = 0;
    bool answered = false;
    for (auto _ : state) {
        HeadlessHarness harness;
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public"});
        qixpeer::Scenario scenario;
        std::string error;
        if (!qixpeer::parseScenario(floodScript(static_cast<size_t>(state.range(0)) << 20), scenario, error)) {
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
        session->setRoomId("701");
        session->setUid("demo");
        session->setKey("demosession");
        // Arg 1: the message time budget (1 = the usual 4 ms a frame, 0 = only 40 messages a frame,
        // as before budgets), the same-run reference.
        CCSocketServer::getInstance()->setMessageSecondsPerTick(
            state.range(1) ? CCSocketServer::kMessageSecondsPerTick : 0.0);
        Scene* scene = BJLGameScene::createScene();
        harness.runScene(scene);
        Node* table = scene->getChildren().at(0);
        const auto begun = std::chrono::steady_clock::now();
        const auto deadline = begun + std::chrono::minutes(5);
        while (!answered && std::chrono::steady_clock::now() < deadline) {
            const auto start = std::chrono::steady_clock::now();
            harness.step();
            longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - start).count());
            ++frames;
            mostNodes = std::max(mostNodes, countNodes(scene));
            for (Node* child : table->getChildren())
                if (auto* warning = dynamic_cast<UIWarning*>(child))
                    if (auto* text = dynamic_cast<ui::Text*>(HeadlessHarness::find(warning, "UIWarning/Text_context")))
                        answered |= text->getString() == "flood over";
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        CCSocketServer::getInstance()->setDelegate(nullptr);
        CCSocketServer::getInstance()->close();
        CCSocketServer::getInstance()->setMessageSecondsPerTick(CCSocketServer::kMessageSecondsPerTick);
        peer.stop();
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["frames"] = frames;
    state.counters["seconds"] = seconds;
    state.counters["most_nodes"] = mostNodes;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["answered"] = answered ? 1 : 0;
    setLogHook(nullptr);
}
BENCHMARK(TableFlood)
    ->Args({10, 1})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
