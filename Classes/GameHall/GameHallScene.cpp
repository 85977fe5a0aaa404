/*
 * Runs the game hall: it sends the hall's data requests and hands the replies to the main layer.
 * Every request goes through send with a tag, and onHttpResponse uses that tag to choose how to
 * read the reply. Entering the scene adds the main layer and then asks for the user's data and
 * both notices; rooms and matches are asked for when the main layer calls back.
 */
#include "GameHall/GameHallScene.h"

#include "GameHall/HALLMainSceneLayer.h"
#include "GameHall/HallProtocol.h"
#include "GameHall/PlatformInfo.h"
#include "2d/Scene.h"
#include "base/ccLog.h"
#include "common/PublicUI/UIGonggao.h"
#include "common/PublicUI/UIWaiting.h"
#include "common/ServerAddressConfig.h"
#include "common/TextTable.h"
#include "common/ZQHttpRequest.h"

#include <vector>

using namespace cocos2d;
using namespace hallprotocol;

Scene* GameHallScene::createScene()
{
    Scene* scene = Scene::create();
    if (GameHallScene* layer = GameHallScene::create())
        scene->addChild(layer);
    return scene;
}

// Listening lasts from construction to destruction, so replies also arrive while the scene is off
// the stage.
GameHallScene::GameHallScene() { ZQHttpRequest::getInstance()->addDelegate(this); }

GameHallScene::~GameHallScene() { ZQHttpRequest::getInstance()->removeDelegate(this); }

bool GameHallScene::init()
{
    if (!Layer::init())
        return false;
    log("GameHall Init()");
    return true;
}

void GameHallScene::onEnter()
{
    Layer::onEnter();
    // The layer must exist before the requests go out, since replies are dropped without it.
    addMainLayer();
    requestUserInfo();
    requestNotice();
    requestUserNotice();
}

void GameHallScene::onExit() { Layer::onExit(); }

void GameHallScene::addMainLayer()
{
    if (mainLayer)
        return; // entering again (after a pop-up scene) keeps the one main layer
    mainLayer = HALLMainSceneLayer::create();
    if (!mainLayer)
        return;
    addChild(mainLayer);
    mainLayer->roomsCallback = [this](int gameType) { requestRooms(gameType); };
    mainLayer->refreshCallback = [this] { requestUserInfo(); };
    mainLayer->activitiesCallback = [this] { requestMatches(); };
    // Comes after the callbacks are set, so that the selection can already use them.
    mainLayer->selectTabOfCurrentGame();
}

void GameHallScene::send(const char* tag, const std::string& body)
{
    UIWaiting::show(this);
    // The tag is the reply's only link to its request. In kHallTags, 0 is user data, 1 rooms, 2
    // the notice, 3 the user's notice and 4 matches; the senders and the reply handler must agree
    // on these indices.
    ZQHttpRequest::getInstance()->send(tag, 1, ServerAddressConfig::getInstance()->getCurrentPcIP() + kDataEndpoint, body);
}

void GameHallScene::requestRooms(int gameType)
{
    // The session is read at each request, so a changed uid or key takes effect with the next one.
    PlatformInfo* session = PlatformInfo::getInstance();
    send(kHallTags[1], roomsBody(getGameNameByType(gameType), session->getUid(), session->getKey()));
}

void GameHallScene::requestUserInfo()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    send(kHallTags[0], userInfoBody(session->getUid(), session->getKey()));
}

void GameHallScene::requestNotice() { send(kHallTags[2], "action=getnotice"); }

void GameHallScene::requestUserNotice() { send(kHallTags[3], userNoticeBody(PlatformInfo::getInstance()->getUid())); }

void GameHallScene::requestMatches() { send(kHallTags[4], "action=getmatch"); }

void GameHallScene::onHttpResponse(const std::string& tag, bool succeeded, const std::string& body)
{
    log("request name: %s", tag.c_str());
    log("is successed: %d", succeeded ? 1 : 0);
    log("response data: %s", loggableBody(tag, body).c_str());
    // Stands before the early returns, so the waiting display is taken down on failure as well.
    UIWaiting::hide(this);
    if (!mainLayer)
        return;
    if (tag == kHallTags[1]) {
        // A failed request (no answer, an error status, a reply over the size limit) carries the
        // failure's text, not a list: it is told like an empty reply.
        if (!succeeded || body.empty()) {
            mainLayer->showWarning(TextTable::getInstance()->getString("getRoom_error"), false);
            return;
        }
        std::vector<HALLRoomInfo> rooms;
        // Parsing comes before clearing, so an unreadable reply leaves the present room buttons in
        // place.
        if (!parseRoomList(body, rooms))
            return;
        mainLayer->clearRooms();
        for (const HALLRoomInfo& room : rooms)
            mainLayer->addRoomButton(room);
    } else if (tag == kHallTags[0]) {
        if (!succeeded) {
            // The balances stay as they were (unknown until a first reply): say why.
            mainLayer->showWarning(TextTable::getInstance()->getString("hall_unreachable"), false);
            return;
        }
        UserInfo info;
        // A reply that cannot be parsed changes nothing on display.
        if (parseUserInfo(body, info))
            mainLayer->setUserInfo(info.nickname, info.bank, info.cardCoins, info.arcadeCoins);
    } else if (tag == kHallTags[2]) {
        if (succeeded && !body.empty()) {
            // Stored as well as shown, so the text can be read again from PlatformInfo later.
            PlatformInfo::getInstance()->setNotice(body);
            mainLayer->showNotice(body);
        }
    } else if (tag == kHallTags[3]) {
        // The hall asks for this by itself on entering, so a failure is passed over without a
        // message.
        if (!succeeded)
            return;
        const std::string content = parseUserNotice(body);
        if (!content.empty())
            UIGonggao::show(content, this);
    } else if (tag == kHallTags[4]) {
        if (succeeded && !body.empty())
            mainLayer->openActivities(body);
    }
}
