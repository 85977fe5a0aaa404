/*
 * Runs the hundred-player table: it builds the panels and hands, redraws from a room state, and
 * plays a round result in timed steps. Data reaches it through the delegate's callbacks and is
 * read from room(). A result starts the deal at once, showRoundWinner follows after 4 seconds and
 * showRoundEnd 3 seconds later. Someone who arrives during the result gets the hands and the
 * result panel directly from onRoomState, without the deal. Each hand has two overlapping nodes,
 * one plain and one with a type badge, and showAllHands picks which is seen.
 */
#include "NN2/NN2GameScene.h"

#include "NN2/NN2HandNodes.h"
#include "NN2/NN2HistoryCircleNode.h"
#include "NN2/NN2Images.h"
#include "NN2/NN2Panels.h"
#include "GameHall/MinimalGameLayer.h"

using namespace cocos2d;

namespace {

const BettingTableStyle kNiuniuStyle = {
    betting::kNiuniu2Areas,
    "NN2GameScene.csb",
    NN2_CHIP_BUTTON_IMAGES,
    NN2_CHIP_IMAGES,
    NN2_CHIP_VALUE_IMAGES,
    "Niuniu2/chouma_btn_shuzi20.36.png",
    {"Niuniu2/baibian_ts_qiehuanxinzhuangjia.png", "Niuniu2/baibian_ts_duanxianchonglian.png",
     "Niuniu2/baibian_ts_kaishixiazhu.png"},
    "Sound/Niuniu2/NN2_Bg.mp3",
    "Sound/Niuniu2/NN2_Game_Start.mp3",
    "Sound/Niuniu2/NN2_Chip.mp3",
    "Sound/Niuniu2/NN2_Clock.mp3",
    "Sound/Niuniu2/NN2_Chear.mp3",
    "Sound/Niuniu2/NN2_Game_Over.mp3",
};

// Light 3005 blinks when the banker wins.
constexpr int kBankerLight = 4;
// The four areas' lights and the banker's.
constexpr int kLights = 5;

} // namespace

NN2GameScene::NN2GameScene() : BettingTableScene(kNiuniuStyle) {}

Scene* NN2GameScene::createScene() { return createSceneWithLayer<NN2GameScene>(); }

NN2GameScene* NN2GameScene::create() { return createInitialised<NN2GameScene>(); }

// Initialises the layer alone; the table itself is built in initUI.
bool NN2GameScene::init() { return Layer::init(); }

void NN2GameScene::initUI()
{
    buildTable();
    bankInfoNode = NN2BankInfoNode::create();
    roomInfoNode = NN2RoomInfoNode::create();
    playerListNode = NN2PlayerListNode::create();
    historyNode = NN2HistoryCircleNode::create();
    // The inherited panel pointers refer to the same nodes as this class's typed ones, so the
    // shared table code and this scene work on one set of panels.
    bankPanel = bankInfoNode;
    roomLimitsPanel = roomInfoNode;
    playerListPanel = playerListNode;
    placePanels({{bankInfoNode, "Node_bankinfoPos"}, {roomInfoNode, "Node_roominfoPos"},
                 {playerListNode, "Node_playerlistPos"}, {historyNode, "Node_HistoryNode"}});
    if (roomInfoNode)
        roomInfoNode->setShown(false);
    if (playerListNode)
        playerListNode->setShown(false);
    Node* cardPositions = findNode(rootNode, "Panel_cardpos");
    for (int k = 0; k < 5; ++k) {
        // Tags 6001 to 6005 mark hands 0 to 4. A marker's position is relative to its panel, so
        // the panel's own position is added before the hand is placed in this layer. A hand
        // without a marker lands at (0, 0).
        Node* position = cardPositions ? cardPositions->getChildByTag(6001 + k) : nullptr;
        Vec2 place = position ? position->getPosition() + cardPositions->getPosition() : Vec2();
        handNodes[k] = NN2HandCardNode::create();
        typedHandNodes[k] = NN2HandCardNode2::create();
        for (Node* node : {static_cast<Node*>(handNodes[k]), static_cast<Node*>(typedHandNodes[k])})
            if (node) {
                node->setPosition(place);
                addChild(node);
            }
    }
    outCardLayer = NN2UIOutCardLayer::create();
    if (outCardLayer) {
        Size win = Director::getInstance()->getWinSize();
        outCardLayer->setDealPoint(Vec2(win.width / 2, win.height / 2));
        outCardLayer->setPosition(Vec2(0, 0));
        addChild(outCardLayer);
    }
    // Added after the hands and the dealing layer, so at equal z order the result panel is drawn
    // over them.
    resultLayer = NN2ResultLayer::create();
    resultPanel = resultLayer;
    if (resultLayer)
        addChild(resultLayer);
    if (auto* listButton = dynamic_cast<ui::Widget*>(rootNode->getChildByTag(7005))) {
        listButton->setVisible(false);
        listButton->setEnabled(false);
    }
    finishTable();
}

void NN2GameScene::resetTable()
{
    clearTableCommon(kLights);
    // Flights stop before the hands are hidden; a card still in the air could otherwise land and
    // reveal a sprite in a cleared hand.
    if (outCardLayer)
        outCardLayer->cancelFlights();
    if (resultLayer) {
        resultLayer->setLowerPosition();
        resultLayer->setShown(false);
    }
    for (int k = 0; k < 5; ++k) {
        if (handNodes[k])
            handNodes[k]->reset();
        if (typedHandNodes[k])
            typedHandNodes[k]->setVisible(false);
    }
}

void NN2GameScene::updateBetAllowance()
{
    // The figure passed on is the room's table total, which the delegate stores from the state,
    // new-round and bet-update messages.
    if (bankInfoNode)
        bankInfoNode->setBetAllowance(room().getTableTotal());
}

bool NN2GameScene::isPointerCovered(const Vec2& point) const
{
    return (playerListNode && playerListNode->covers(point)) || (roomInfoNode && roomInfoNode->covers(point));
}

Vec2 NN2GameScene::chipSpread(int) const
{
    return Vec2(65, 35);
}

void NN2GameScene::onRoomState()
{
    const NN2RoomInfo& r = room();
    hideTip(); // the table starts over from the state; a reconnection shows its own tip
    if (r.getReconnected())
        showTip(2);
    updateBankerPhase();
    showRoomLimits();
    updateChipValues();
    if (historyNode)
        historyNode->setHistory(r.getHistoryText());
    showBankerInfo();
    updateBetAllowance();
    if (r.getGameState() != betting::STATE_NEW_ROUND) {
        laySnapshotChips();
        updateOwnBets();
    }
    // The round is already decided here, so the final hands and the panel appear at once and no
    // timed steps are started.
    if (r.getGameState() == betting::STATE_RESULT) {
        showAllHands();
        showResultValues();
        if (resultLayer)
            resultLayer->setShown(true);
    }
    updateOwnInfo();
    startTimers();
    updateChipValues();
    updateChipButtons();
    startRateTimers();
    wireBankerButtons({7001, 7004, 7005});
    updateApplyBankerButton();
}

void NN2GameScene::onHistory()
{
    if (historyNode)
        historyNode->setHistory(room().getHistoryText());
}

void NN2GameScene::onRoundResult()
{
    updateChipButtons();
    updateApplyBankerButton();
    // Steps left over from an earlier round and cards still flying are stopped before new ones are
    // queued; otherwise two sequences would overlap.
    cancelRoundSteps(kLights);
    if (outCardLayer)
        outCardLayer->cancelFlights();
    addChips(table.missing(room().chipCounts));
    updateAreaTotals();
    updateBankerPhase();
    const NN2RoomInfo& r = room();
    showResultValues();
    if (outCardLayer) {
        outCardLayer->setVisible(true);
        // Same order as nn2deal::queueOrder: card 0 for hands 4 down to 0, then card 1. The face
        // is set before the sprite is queued, so the card that gets revealed already has its
        // value.
        for (int card = 0; card < betting::kNiuniu2HandCards; ++card)
            for (int hand = betting::kNiuniu2Hands - 1; hand >= 0; --hand)
                if (handNodes[hand]) {
                    handNodes[hand]->setCard(card, r.getHandCard(hand, card));
                    outCardLayer->addCard(handNodes[hand]->getCardSprite(card));
                }
        outCardLayer->startDeal();
    }
    roundUnrecorded = true;
    // With 25 cards queued, the last one (k = 24) leaves at 25 x 0.02 + 24 x 0.1 = 2.9 seconds and
    // lands at 3.0, so the deal is over a second before this step. A longer deal timing needs a
    // longer delay here.
    runRoundStep(4.0f, [this] { showRoundWinner(nullptr); });
}

void NN2GameScene::showRoundWinner(Node*)
{
    showAllHands();
    if (room().getBankerWin() > 0)
        blinkArea(kBankerLight);
    lightResult(room().getResultCode());
    // Leaves the hands and blinking lights in view for 3 seconds, so the result panel opens 7
    // seconds after the result arrived.
    runRoundStep(3.0f, [this] { showRoundEnd(nullptr); });
}

void NN2GameScene::showRoundEnd(Node*)
{
    if (resultLayer)
        resultLayer->setShown(true);
    recordPendingRound();
    SoundPlayer::getInstance()->playEffect(style.overSound, false, 1.0f);
}

void NN2GameScene::recordRound()
{
    const std::string code = room().getResultCode();
    // The first character of the result code is the history entry. An empty code adds no entry,
    // yet the player's own figures are still refreshed.
    if (historyNode && !code.empty())
        historyNode->addResult(code[0]);
    updateOwnInfo();
}

void NN2GameScene::showAllHands()
{
    const NN2RoomInfo& r = room();
    for (int h = 0; h < betting::kNiuniu2Hands; ++h) {
        NN2HandCardNode* plain = handNodes[h];
        NN2HandCardNode2* typed = typedHandNodes[h];
        if (!plain || !typed)
            continue;
        // Both nodes receive the faces, so whichever one is shown below has the right cards.
        for (int j = 0; j < betting::kNiuniu2HandCards; ++j) {
            plain->setCard(j, r.getHandCard(h, j));
            typed->setCard(j, r.getHandCard(h, j));
        }
        int type = r.getHandType(h);
        if (type != 0) {
            // reset hides the plain node's cards and mark but not the node itself, so it does not
            // show through behind the typed hand.
            plain->reset();
            typed->setVisible(true);
            typed->setNiuType(type);
        } else {
            plain->setVisible(true);
            typed->setVisible(false);
            plain->setResultVisible(true);
            // The cards are switched on one by one because an earlier reset hid them individually;
            // showing the node would not bring them back.
            for (int j = 0; j < betting::kNiuniu2HandCards; ++j)
                plain->setCardVisible(j, true);
        }
    }
}

void NN2GameScene::lightResult(const std::string& code)
{
    // An empty code becomes -1, a value the history view treats as no entry.
    int value = code.empty() ? -1 : betting::niuniu2EntryValue(code[0]);
    for (int area = 0; area < betting::kNiuniu2Areas; ++area)
        if (betting::niuniu2AreaWon(value, area))
            blinkArea(area);
}
