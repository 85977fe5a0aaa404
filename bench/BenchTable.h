#pragma once
// A card table's scene for the frame benchmarks: run in a headless harness with the log silenced,
// the session pointed at a game server on 127.0.0.1, and server messages handed to its delegate.
#include "BenchDecode.h"
#include "BenchScenes.h"

#include "2d/Scene.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <string>

namespace benchscenes {

// The scene of `Table` run in `harness` against port `port` of 127.0.0.1; its table layer. The
// log stays silenced until the caller lets it go (setLogHook(nullptr), setLogFile("")).
template <class Table> Table* runQuietTable(HeadlessHarness& harness, int port)
{
    setLogHook([](const std::string&) {});
    setLogFile("/dev/null");
    useResources();
    FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
    PlatformInfo::getInstance()->setIp("127.0.0.1");
    PlatformInfo::getInstance()->setPort(port);
    Scene* scene = Table::createScene();
    Table* table = dynamic_cast<Table*>(scene->getChildren().at(0));
    harness.runScene(scene);
    return table;
}

// Hands the server message `text` ("cmd@item&item...") to the table's delegate.
template <class Table> void receive(Table* table, const char* text) { receive(*table->getDelegate(), text); }

} // namespace benchscenes
