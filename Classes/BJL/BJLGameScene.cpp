/*
 * Runs the baccarat table on top of the shared betting scene: it builds the panels once, then
 * refreshes them when a room state, a history or a round result comes in. The figures are read
 * from room() at each step and not copied here. A room state is drawn at once, finished cards
 * included, while a round result plays as a chain of timed steps: the deal, the winner's lights,
 * then the result panel and the records. Panels are checked for null before they are used.
 */
#include "BJL/BJLGameScene.h"

#include "BJL/BJLHistoryNodes.h"
#include "BJL/BJLImages.h"
#include "BJL/BJLOutCardNode.h"
#include "BJL/BJLPanels.h"
#include "GameHall/MinimalGameLayer.h"
#include "common/ServerValues.h"

using namespace cocos2d;

namespace {

// The entries are matched to the style's fields by position. Two sounds or two image names in the
// wrong order would still compile, so keep the order of BettingTableStyle.
const BettingTableStyle kBaccaratStyle = {
    betting::kBaccaratAreas,
    "BaccaratGameScene.csb",
    BJL_CHIP_BUTTON_IMAGES,
    BJL_CHIP_IMAGES,
    BJL_CHIP_VALUE_IMAGES,
    "Baccarat/chouma_btn_shuzi20.36.png",
    {"baccarat/baijia_ts_qiehuanxinzhuangjia.png", "baccarat/baijia_ts_duanxianchonglian.png",
     "baccarat/baijia_ts_kaishixiazhu.png"},
    "Sound/baccarat/BJL_Bg.mp3",
    "Sound/baccarat/BJL_Game_Start.mp3",
    "Sound/baccarat/BJL_Chip.mp3",
    "Sound/baccarat/BJL_Clock.mp3",
    "Sound/baccarat/BJL_Chear.mp3",
    "Sound/baccarat/BJL_Game_Over.mp3",
};

} // namespace

BJLGameScene::BJLGameScene() : BettingTableScene(kBaccaratStyle) {}

Scene* BJLGameScene::createScene() { return createSceneWithLayer<BJLGameScene>(); }

BJLGameScene* BJLGameScene::create() { return createInitialised<BJLGameScene>(); }

// Sets up just the plain layer. The table's nodes are built in initUI, so the panel pointers are
// still null when this returns.
bool BJLGameScene::init() { return Layer::init(); }

void BJLGameScene::initUI()
{
    buildTable();
    bankInfoNode = BJLBankInfoNode::create();
    roomInfoNode = BJLRoomInfoNode::create();
    playerListNode = BJLPlayerListNode::create();
    historyNode = BJLHistoryCircleNode::create();
    luziNode = BJLLuziNode::create();
    outCardNode = BJLOutCardNode::create();
    resultLayer = BJLResultLayer::create();
    // The shared scene reaches these four panels through its own pointers, so each of them is held
    // twice. Replacing a panel later means changing both pointers.
    bankPanel = bankInfoNode;
    roomLimitsPanel = roomInfoNode;
    playerListPanel = playerListNode;
    resultPanel = resultLayer;
    placePanels({{bankInfoNode, "Node_bankinfoPos"}, {roomInfoNode, "Node_roominfoPos"},
                 {playerListNode, "Node_playerlistPos"}, {historyNode, "Node_HistoryNode"},
                 {luziNode, "Node_luziPos"}, {outCardNode, "Node_outcardpoint"}, {resultLayer, nullptr}});
    if (roomInfoNode)
        roomInfoNode->setShown(false);
    if (playerListNode)
        playerListNode->setShown(false);
    if (luziNode) {
        luziNode->setShown(false);
        // Gives the drag a starting point at the map's own anchor, before any touch has set one.
        luziNode->setTouchPoint(anchorPosition("Node_luziPos"));
    }
    finishTable();
}

void BJLGameScene::resetTable()
{
    clearTableCommon(betting::kBaccaratAreas);
    // Besides hiding the cards, the reset removes a card still in flight together with its pending
    // callback, so an unfinished deal cannot run on into the next round.
    if (outCardNode) {
        outCardNode->reset();
        outCardNode->setVisible(false);
    }
    if (resultLayer) {
        resultLayer->setLowerPosition();
        resultLayer->setShown(false);
    }
}

void BJLGameScene::updateBetAllowance()
{
    // The bet areas count the player as 0 and the banker as 1, the reverse of the winner codes in
    // playWinSound, while the panel takes banker, player, tie. Hence the order 1, 0, 2.
    if (bankInfoNode)
        bankInfoNode->setBetAllowance(room().getAreaBetLeft(1), room().getAreaBetLeft(0), room().getAreaBetLeft(2));
}

bool BJLGameScene::isPointerCovered(const Vec2& point) const
{
    // A hidden road map covers nothing, because its covers() tests visibility first. The bank
    // panel, the history strip and the cards are not asked, so they do not block a pointer.
    return (luziNode && luziNode->covers(point)) || (playerListNode && playerListNode->covers(point)) ||
           (roomInfoNode && roomInfoNode->covers(point));
}

void BJLGameScene::onPanelButton(int tag)
{
    if (tag == 7003 && luziNode)
        luziNode->setShown(!luziNode->isVisible());
}

Vec2 BJLGameScene::chipSpread(int area) const
{
    // Areas 5 and 6 get a spread of 40 across instead of 90; the vertical spread is 25 for all
    // areas.
    return Vec2(area == 5 || area == 6 ? 40.0f : 90.0f, 25.0f);
}

void BJLGameScene::onRoomState()
{
    const BJLRoomInfo& r = room();
    hideTip(); // the table starts over from the state; a reconnection shows its own tip
    if (r.getReconnected())
        showTip(2);
    updateBankerPhase();
    showRoomLimits();
    updateChipValues();
    showBankerInfo();
    updateBetAllowance();
    updateOwnBets();
    if (bankInfoNode)
        bankInfoNode->setRecentPoints(r.bankerPoints, r.playerPoints);
    if (r.getGameState() != betting::STATE_NEW_ROUND)
        laySnapshotChips();
    // Entering during the result phase skips the deal: the cards, points and result panel appear
    // finished. Position 1 holds the player's points and position 0 the banker's, matching the
    // player-first order of setCards.
    if (r.getGameState() == betting::STATE_RESULT) {
        if (outCardNode) {
            outCardNode->setCards(r.playerCards, r.bankerCards, r.getHistoryPos(1), r.getHistoryPos(0));
            outCardNode->showAllCards();
            outCardNode->setVisible(true);
        }
        showResultValues();
        if (resultLayer)
            resultLayer->setShown(true);
    }
    if (luziNode)
        luziNode->setHistory(r.getHistoryText());
    if (historyNode)
        historyNode->setHistory(r.getHistoryText());
    updateOwnInfo();
    startTimers();
    updateChipValues();
    updateChipButtons();
    startRateTimers();
    wireBankerButtons({7001, 7003, 7004, 7005});
    updateApplyBankerButton();
}

void BJLGameScene::onHistory()
{
    if (luziNode)
        luziNode->setHistory(room().getHistoryText());
}

void BJLGameScene::onRoundResult()
{
    updateChipButtons();
    updateApplyBankerButton();
    cancelRoundSteps(betting::kBaccaratAreas);
    addChips(table.missing(room().chipCounts));
    updateAreaTotals();
    updateBankerPhase();
    const BJLRoomInfo& r = room();
    float duration = 0;
    // The order matters: reset clears the old cards and the deal step, setCards notes which sides
    // drew a third card, and only then can the duration be worked out from those notes.
    if (outCardNode) {
        outCardNode->reset();
        outCardNode->setCards(r.playerCards, r.bankerCards, r.getHistoryPos(1), r.getHistoryPos(0));
        duration = outCardNode->getDealDuration();
    }
    showResultValues();
    if (outCardNode) {
        outCardNode->setVisible(true);
        outCardNode->dealNext();
    }
    // Set before the timed steps begin, because the records are written two steps later in
    // showRoundEnd. Recording here would show the winner before the cards do.
    roundUnrecorded = true;
    // Without a card node the duration stays 0, so the winner is lit with no wait for a deal. The
    // result panel follows two seconds after the lights.
    runRoundStep(duration, [this] { showRoundWinner(nullptr); });
}

void BJLGameScene::showRoundWinner(Node*)
{
    lightResult(room().getResultCode());
    runRoundStep(2.0f, [this] { showRoundEnd(nullptr); });
}

void BJLGameScene::showRoundEnd(Node*)
{
    if (resultLayer)
        resultLayer->setShown(true);
    recordPendingRound();
    SoundPlayer::getInstance()->playEffect(style.overSound, false, 1.0f);
}

void BJLGameScene::recordRound()
{
    const BJLRoomInfo& r = room();
    if (bankInfoNode)
        bankInfoNode->setRecentPoints(r.bankerPoints, r.playerPoints);
    if (luziNode)
        luziNode->setHistory(r.getHistoryText());
    // The road map is rebuilt from the whole history text, but the strip gains one entry per call,
    // so calling this twice for a round would count it twice. A round without a winner adds
    // nothing.
    if (historyNode && r.getWinner() != betting::WINNER_NONE)
        historyNode->addResult(r.getWinner());
    updateOwnInfo();
}

void BJLGameScene::lightResult(const std::string& code)
{
    betting::BaccaratLights lights = betting::baccaratResultLights(code);
    // One result code can light several areas, while the sound follows the winner alone.
    for (int area : lights.areas)
        blinkArea(area);
    playWinSound(lights.winner);
}

void BJLGameScene::playWinSound(int winner)
{
    const char* sounds[3] = {"Sound/baccarat/BJL_Banker_Win.mp3", "Sound/baccarat/BJL_Xian_Win.mp3",
                             "Sound/baccarat/BJL_HeJu.mp3"};
    // Winner codes are 0 banker, 1 player and 2 tie; a code outside that range plays nothing
    // instead of reading past the array.
    if (winner >= 0 && winner < 3)
        SoundPlayer::getInstance()->playEffect(sounds[winner], false, 1.0f);
}

void BJLGameScene::setRoomTitle()
{
    // The name is shown converted to UTF-8, cut to 127 bytes at a character boundary.
    setText(rootNode, "Text_roomtitle", cutUtf8(ansiToUtf8(room().getRoomName()), 127));
}

void BJLGameScene::removeNode(Node* node)
{
    if (node)
        node->removeFromParent();
}
