#pragma once
// Shared by the scene fuzz targets: one input is a session that the real table scene of one game
// meets in the headless engine, logged in over a loopback connection whose far end only reads.
// One line of the input is one event, 128 lines at the most:
//   - an empty line: a second passes (ten frames of 0.1 s), for timers, runs and animations;
//   - "~N": a tap in the middle of the N-th touchable visible widget (counted in tree order,
//     modulo their number); "~X,Y": a tap at the design point (X, Y);
//   - any other line: a server message ("cmd@item&item...") handed to the game's delegate as the
//     socket server hands it, then two frames of 1/30 s.
// Once the table is left (a warning's OK, the exit dialog) the rest of the input is skipped, so no
// hall is ever started.  Beside libFuzzer's byte mutations the targets mutate whole lines and
// numbers (mutateSession).
#include "FuzzMessages.h"

#include "GameHall/GameSceneTable.h"
#include "GameHall/PlatformInfo.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/GameConfig.h"
#include "common/SoundPlayer.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/Widget.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzz {

// What differs between the games: the scene switcher's target (GameSceneTable), the room the
// session names, and the window the game is shown in.
struct SceneGame {
    int target;
    const char* roomId;
    cocos2d::Size frameSize{1136.0f, 640.0f};
};

constexpr int kMostSceneLines = 128;
constexpr int kFramesPerMessage = 2;
constexpr float kMessageFrame = 1.0f / 30.0f;
constexpr int kFramesPerPause = 10;
constexpr float kPauseFrame = 0.1f;

// A listener on 127.0.0.1 that takes one connection after the other and reads it to its end, so
// the table's connection opens, stays open and takes what the table sends.
inline int startLoopbackSink()
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    std::thread([listener] {
        char buffer[4096];
        for (;;) {
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            while (::read(connection, buffer, sizeof buffer) > 0) {
            }
            ::close(connection);
        }
    }).detach();
    return ntohs(address.sin_port);
}

inline bool visibleUpToRoot(const cocos2d::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

inline void collectTouchable(cocos2d::Node* node, std::vector<cocos2d::ui::Widget*>& out)
{
    if (!node->isVisible())
        return;
    if (auto* widget = dynamic_cast<cocos2d::ui::Widget*>(node))
        if (widget->isTouchEnabled() && widget->isEnabled())
            out.push_back(widget);
    for (cocos2d::Node* child : node->getChildren())
        collectTouchable(child, out);
}

class SceneFuzzer {
public:
    explicit SceneFuzzer(const SceneGame& game) : game(game)
    {
        // No window, no sound device: the headless engine draws nothing and plays into nothing.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("QIX_HEADLESS", "1", 0);
        quietLog();
        cocos2d::setLogHook([](const std::string&) {});
        char folder[] = "/tmp/qix-scene-fuzz-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
        files->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        files->setWritablePath(folder);
        files->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
        GameConfig::getInstance()->setIsEncrypt("0");

        cocos2d::HeadlessHarness::Options options;
        options.frameSize = game.frameSize;
        harness = new cocos2d::HeadlessHarness(options); // lives as long as the process

        PlatformInfo* session = PlatformInfo::getInstance();
        session->setIp("127.0.0.1");
        session->setPort(startLoopbackSink());
        session->setRoomId(game.roomId);
        session->setUid("demo");
        session->setKey("demosession");
        session->selectGame(game.target);
        entry = findSceneTarget(game.target);
        if (!entry)
            std::abort();
        loadSheets();
    }

    void run(const uint8_t* data, size_t size)
    {
        cocos2d::seedRandom(2026);
        if (sheetsDropped)
            loadSheets();
        table = entry->createScene();
        table->retain();
        harness->runScene(table);
        harness->step(0.0f);
        waitForConnection();
        forEachLine(data, size, kMostSceneLines, [&](const std::string& line, cocos2d::CCMessage* message) {
            if (!stillAtTable())
                return;
            if (line.empty())
                harness->steps(kFramesPerPause, kPauseFrame);
            else if (line[0] == '~')
                tap(line.c_str() + 1);
            else if (message)
                deliver(*message);
        });
        leave();
    }

private:
    void loadSheets()
    {
        for (const std::string& sheet : entry->sheets)
            cocos2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet + ".plist", sheet + ".png");
        sheetsDropped = false;
    }

    // A loopback connection completes at once; the bound only guards against a hang.
    void waitForConnection()
    {
        cocos2d::CCSocketServer* socket = cocos2d::CCSocketServer::getInstance();
        for (int i = 0; i < 2000 && socket->getStatus() == cocos2d::CCSocketServer::kStatusConnecting; ++i) {
            harness->step(0.0f);
            if (socket->getStatus() == cocos2d::CCSocketServer::kStatusConnecting)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    bool stillAtTable() const
    {
        cocos2d::Director* director = cocos2d::Director::getInstance();
        return director->getRunningScene() == table && !director->getNextScene();
    }

    void deliver(cocos2d::CCMessage& message)
    {
        if (cocos2d::INetDelegate* delegate = cocos2d::CCSocketServer::getInstance()->getDelegate())
            delegate->onMessageReceived(&message);
        for (int i = 0; i < kFramesPerMessage && stillAtTable(); ++i)
            harness->step(kMessageFrame);
    }

    void tap(const char* where)
    {
        char* end = nullptr;
        const long first = std::strtol(where, &end, 10);
        if (*end == ',') {
            const long second = std::strtol(end + 1, nullptr, 10);
            harness->tap(cocos2d::Vec2(static_cast<float>(first % 4096), static_cast<float>(second % 4096)));
        } else {
            std::vector<cocos2d::ui::Widget*> widgets;
            collectTouchable(table, widgets);
            if (widgets.empty())
                return;
            const size_t chosen = static_cast<size_t>(first < 0 ? -(first + 1) : first) % widgets.size();
            cocos2d::ui::Widget* widget = widgets[chosen];
            const cocos2d::Size box = widget->getContentSize();
            harness->tap(widget->convertToWorldSpace(cocos2d::Vec2(box.width / 2, box.height / 2)));
        }
        if (stillAtTable())
            harness->step(kMessageFrame);
    }

    // The table goes; whatever replaced it (the loading scene on the way to the hall) is stopped
    // before it runs a frame, and an empty scene takes the stage.
    void leave()
    {
        cocos2d::Director* director = cocos2d::Director::getInstance();
        // The table was left: the loading scene, made on the way to the hall, emptied the caches.
        if (!stillAtTable())
            sheetsDropped = true;
        cocos2d::CCSocketServer::getInstance()->setDelegate(nullptr);
        cocos2d::CCSocketServer::getInstance()->close();
        SoundPlayer::getInstance()->stopAll();
        if (cocos2d::Scene* next = director->getNextScene())
            next->cleanup();
        if (cocos2d::Scene* running = director->getRunningScene(); running && running != table)
            running->cleanup();
        harness->runScene(cocos2d::Scene::create());
        harness->step(0.0f);
        table->release();
        table = nullptr;
    }

    SceneGame game;
    const SceneTarget* entry = nullptr;
    cocos2d::HeadlessHarness* harness = nullptr;
    cocos2d::Scene* table = nullptr;
    bool sheetsDropped = false;
};

// Mutations that know the input's lines, beside libFuzzer's own byte mutations: a number
// replaced by one a hostile server sends, a line repeated (a flood), a pause or a tap put in.
inline size_t mutateSession(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    static const char* const hostile[] = {"2147483647", "-2147483648", "-1", "0", "5", "255", "99999",
                                          "1e39", "1e308", "-1e308", "1e-30", "nan", "inf", "-0.5"};
    std::minstd_rand random(seed);
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<size_t> lineStarts{0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            lineStarts.push_back(i + 1);
    switch (random() % 5) {
    case 0: { // a number of the session
        std::vector<std::pair<size_t, size_t>> numbers;
        for (size_t i = 0; i < text.size();) {
            size_t end = i + (text[i] == '-');
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                ++end;
            if (end > i + (text[i] == '-')) {
                numbers.emplace_back(i, end - i);
                i = end;
            } else {
                ++i;
            }
        }
        if (numbers.empty())
            return LLVMFuzzerMutate(data, size, maxSize);
        const auto& chosen = numbers[random() % numbers.size()];
        text.replace(chosen.first, chosen.second, hostile[random() % (sizeof hostile / sizeof *hostile)]);
        break;
    }
    case 1: { // a line again, up to 40 times in a row
        const size_t line = random() % lineStarts.size();
        size_t end = text.find('\n', lineStarts[line]);
        end = end == std::string::npos ? text.size() : end;
        std::string copy = text.substr(lineStarts[line], end - lineStarts[line]) + "\n";
        std::string repeated;
        for (int n = 1 + static_cast<int>(random() % 40); n > 0; --n)
            repeated += copy;
        text.insert(lineStarts[line], repeated);
        break;
    }
    case 2: { // a pause or a tap between two lines
        const std::string event = random() % 2 ? std::string("\n") : "~" + std::to_string(random() % 64) + "\n";
        text.insert(lineStarts[random() % lineStarts.size()], event);
        break;
    }
    default:
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    if (text.size() > maxSize)
        text.resize(maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

} // namespace fuzz

// The two entry points of a scene target for `game`.
#define QIX_SCENE_FUZZ_TARGET(game)                                                                \
    static fuzz::SceneFuzzer* sceneFuzzer = nullptr;                                               \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                             \
    {                                                                                              \
        sceneFuzzer = new fuzz::SceneFuzzer(game);                                                 \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                        \
    {                                                                                              \
        sceneFuzzer->run(data, size);                                                              \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) \
    {                                                                                              \
        return fuzz::mutateSession(data, size, maxSize, seed);                                     \
    }
