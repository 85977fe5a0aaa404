/*
 * Keeps the single session object, built on first use and filled with defaults, and maps game
 * types to names and ports through one table. The object joins the HTTP dispatcher in its
 * constructor and leaves it in its destructor. An address request goes out under a tag, and the
 * reply with that tag overwrites the stored ip and port.
 */
#include "GameHall/PlatformInfo.h"

#include "common/CocosNet/CCMessage.h"
#include "common/DeploymentKeys.h"
#include "common/ServerAddressConfig.h"
#include "common/ZQHttpRequest.h"

#include <rapidjson/document.h>

namespace {

PlatformInfo* g_platformInfo = nullptr;

struct GameTypeEntry {
    const char* name;
    int port;
};

// Indexed by game type less 1.
const GameTypeEntry kGameTypes[] = {
    {"texas", 9090},  {"showhand", 9091}, {"dizhu", 9095},  {"jinhua", 9094},  {"niuniu", 9093},
    {"fishing", 9096}, {"baccarat", 8089}, {"shuihu", 9092}, {"ddche", 9097},  {"ffniao", 9098},
    {"yeyeye", 9099}, {"niuniu2", 9100},  {"ssgoo", 9101},  {"uupan", 9102},
};
constexpr int kGameTypeCount = sizeof(kGameTypes) / sizeof(kGameTypes[0]);

const GameTypeEntry* findGameType(int type)
{
    // Type 1 reads index 0 (texas, 9090) and type 14 reads index 13 (uupan, 9102); 0, 15 and the
    // unset -1 give null.
    if (type < 1 || type > kGameTypeCount)
        return nullptr;
    return &kGameTypes[type - 1];
}

} // namespace

std::string getGameNameByType(int type)
{
    const GameTypeEntry* entry = findGameType(type);
    return entry ? entry->name : "";
}

int getDefaultGamePort(int type)
{
    const GameTypeEntry* entry = findGameType(type);
    return entry ? entry->port : 0;
}

PlatformInfo* PlatformInfo::getInstance()
{
    if (!g_platformInfo) {
        g_platformInfo = new PlatformInfo();
        g_platformInfo->resetDefaults();
    }
    return g_platformInfo;
}

void PlatformInfo::destroyInstance()
{
    delete g_platformInfo;
    g_platformInfo = nullptr;
}

PlatformInfo::PlatformInfo() { ZQHttpRequest::getInstance()->addDelegate(this); }

PlatformInfo::~PlatformInfo() { ZQHttpRequest::getInstance()->removeDelegate(this); }

bool PlatformInfo::resetDefaults()
{
    ip = "127.0.0.1";
    port = 8089;
    roomId = "1";
    key = DeploymentKeys::testKey();
    uid = DeploymentKeys::testAccount();
    password = DeploymentKeys::testPassword();
    gameType = -1;
    return true;
}

int PlatformInfo::getGamePort()
{
    // resetDefaults stores 8089, so the game's own default applies only once 0 has been stored as
    // the port.
    if (port != 0)
        return port;
    if (gameType != -1)
        return getDefaultGamePort(gameType);
    return 0;
}

void PlatformInfo::requestGameServerAddress(int type)
{
    std::string url = ServerAddressConfig::getInstance()->getCurrentPcIP() + "data/client_data.ashx?";
    std::string body = "action=getserip&gid=" + getGameNameByType(type);
    ZQHttpRequest::getInstance()->send("Get_GameIP", 1, url, body);
}

void PlatformInfo::onHttpResponse(const std::string& tag, bool, const std::string& body)
{
    if (tag != "Get_GameIP")
        return;
    rapidjson::Document document;
    // The iterative flag parses without recursion, so a deeply nested body cannot exhaust the call
    // stack.
    document.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    if (document.HasParseError() || !document.IsArray() || document.Empty())
        return;
    // The first element must itself be an array of two strings: [["host","9094"]] stores "host"
    // and 9094. A body of another shape leaves the previous address untouched.
    const rapidjson::Value& pair = document[0];
    if (!pair.IsArray() || pair.Size() < 2 || !pair[0].IsString() || !pair[1].IsString())
        return;
    ip = pair[0].GetString();
    port = cocos2d::toInt(pair[1].GetString());
}
