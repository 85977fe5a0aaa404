// The Zha Jin Hua table's costs: decoding its busiest messages (a table state of five seats with
// their cards, a show-all of five, a result list of five), and one frame of the table at its
// busiest (five seats with three cards each, a clock running, the comparison with its lightning,
// the deal's flights) updated alone and updated and drawn, beside the same frame's list drawn with
// bare SDL calls.
#include "BenchDecode.h"
#include "BenchScenes.h"
#include "BenchTable.h"
#include "support/BareDrawList.h"

#include "JH/JHGameDelegate.h"
#include "JH/JHGameScene.h"
#include "JH/JHQuietSceneCallback.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCSocketServer.h"
#include "platform/HeadlessHarness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace cocos2d;

namespace {

const char* const kTableState =
    "10@--&--&2&5000&11&0&3&10&60&1001#robotA#500#1#1,2,3,0#3#12#1#Beijing;1002#robotB#800#1#14,15,16,1#3#12#0#"
    "Shanghai;1003#Me#1000#1#27,28,29,2#3#12#1#Guangzhou;1004#robotC#900#1#40,41,42,3#3#12#0#Shenzhen;1005#"
    "robotD#700#2#5,6,7,4#3#12#0#Chengdu";
const char* const kShowAll = "22@0#-12#1,2,3,0;1#-12#14,15,16,1;2#48#27,28,29,5;3#-12#40,41,42,3;4#-12#5,6,7,4";
const char* const kResult = "60@0#1001#1#-12;1#1002#0#-12;2#1003#0#48;3#1004#0#-12;4#1005#0#-12";

void decode(benchmark::State& state, const char* text)
{
    JHQuietSceneCallback scene;
    JHGameDelegate delegate(&scene);
    benchscenes::decodeLoop(state, delegate, {kTableState}, text, [&] { return delegate.getPlayerInfo(2).getGold(); });
}

void JinhuaDecodeTableState(benchmark::State& state) { decode(state, kTableState); }
void JinhuaDecodeShowAll(benchmark::State& state) { decode(state, kShowAll); }
void JinhuaDecodeResult(benchmark::State& state) { decode(state, kResult); }
BENCHMARK(JinhuaDecodeTableState)->Unit(benchmark::kMicrosecond);
BENCHMARK(JinhuaDecodeShowAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(JinhuaDecodeResult)->Unit(benchmark::kMicrosecond);

using benchscenes::receive;

// The table in a hand of five: a clock running, a comparison in its lightning, cards flying.
// A game server that takes the connection and never answers, so the table stays connected
// (a refused connection would put its warning over the frame).
struct SilentServer {
    int fd = -1;
    int port = 0;

    SilentServer()
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(fd, 4) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~SilentServer()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

struct BusyTable {
    SilentServer server;
    HeadlessHarness harness;
    JHGameScene* table = nullptr;

    BusyTable()
    {
        table = benchscenes::runQuietTable<JHGameScene>(harness, server.port);
        for (int i = 0; i < 100 && CCSocketServer::getInstance()->getStatus() != 1; ++i) {
            harness.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        receive(table, "1@--&Me&--&5000&Bench&0.05&1&100&10");
        restart();
    }
    ~BusyTable()
    {
        // Closed while the server still listens, so no drop reaches the next table.
        CCSocketServer::getInstance()->setDelegate(nullptr);
        CCSocketServer::getInstance()->close();
        setLogHook(nullptr);
        setLogFile("");
    }
    void restart()
    {
        receive(table, kTableState);
        receive(table, "14@0&1&1&24&27&476&36&3&10&84");
        harness.advance(1.0f);
        receive(table, "17@15&2&3&10&1000&1&1&0");
        receive(table, "12@0&3&10&15&0#1#497#3;1#1#797#3;2#1#997#3;3#1#897#3;4#1#697#3");
        harness.advance(0.3f);
    }
};

constexpr float kStep = 1e-5f;
constexpr int kRestartEvery = 50000;

void JinhuaBusyUpdate(benchmark::State& state)
{
    BusyTable busy;
    benchscenes::busyFrames(state, kStep, kRestartEvery, nullptr, false, [&] { busy.restart(); });
}
BENCHMARK(JinhuaBusyUpdate)->Unit(benchmark::kMicrosecond);

void JinhuaBusyFrameDrawn(benchmark::State& state)
{
    BusyTable busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    // The hand runs on undisturbed: the drawn frames never restart it.
    benchscenes::busyFrames(state, kStep, kRestartEvery, renderer, false, [] {});
    // The renderer counts one frame at a time: these are the last frame's.
    state.counters["draw_calls"] = renderer->getDrawCalls();
    state.counters["triangles"] = renderer->getTrianglesDrawn();
    // The frame measured, to look at: QIX_FRAME_DIR=<folder>.
    if (const char* folder = std::getenv("QIX_FRAME_DIR"))
        renderer->saveToPNG(std::string(folder) + "/jinhua-busy-frame.png");
    delete renderer;
}
BENCHMARK(JinhuaBusyFrameDrawn)->Unit(benchmark::kMillisecond);

void JinhuaBusyFrameBare(benchmark::State& state)
{
    BusyTable busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    benchbare::bareFrames(state, renderer, Director::getInstance()->getRunningScene(), false);
    delete renderer;
}
BENCHMARK(JinhuaBusyFrameBare)->Unit(benchmark::kMillisecond);

void JinhuaBusyFrameStill(benchmark::State& state)
{
    BusyTable busy;
    Renderer* renderer = Renderer::createSoftware(1136, 640);
    benchbare::stillFrames(state, renderer, Director::getInstance()->getRunningScene());
    delete renderer;
}
BENCHMARK(JinhuaBusyFrameStill)->Unit(benchmark::kMillisecond);

} // namespace
