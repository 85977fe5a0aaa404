/*
 * Builds the card table as a cocos2d-x layer and carries input from the player to the game
 * delegate. init creates the delegate before the nodes, because the boards, the operator node and
 * the auto node take a pointer to it; onEnter then opens the connection and starts the music and
 * the input listeners. Clicks, key releases and swipes lead to delegate calls or to the exit
 * dialog. Seat 0 is the player's own, and the arrays for seats have three entries. resetScene
 * returns the table to its empty state and is also the last step of building it.
 */
#include "DDZ/DDZGameScene.h"

#include "2d/Scene.h"
#include "DDZ/DDZAutoNode.h"
#include "DDZ/DDZCardListBoard.h"
#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZOperatorNode.h"
#include "DDZ/DDZProtocol.h"
#include "DDZ/DDZSeatNodes.h"
#include "GameHall/LoadingScene.h"
#include "GameHall/PlatformInfo.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventMouse.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCInetAddress.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/GameConnection.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/PublicUI/UINotice.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/Text.h"


#include <cstdio>
#include "common/ServerValues.h"

using namespace cocos2d;

namespace {

// onEnter draws an index with random(0, 4), both ends included, so that range must follow the size
// of this list.
const char* const kMusic[5] = {"dizhu/dizhubgm.mp3", "dizhu/MusicEx_Exciting.mp3", "dizhu/MusicEx_Normal.mp3",
                               "dizhu/MusicEx_Normal2.mp3", "dizhu/MusicEx_Welcome.mp3"};
const char* const kHeartbeatKey = "heartbeat";

std::string seatName(const char* prefix, int seat) { return prefix + std::to_string(seat); }

} // namespace

Scene* DDZGameScene::createScene()
{
    Scene* scene = Scene::create();
    if (DDZGameScene* layer = DDZGameScene::create())
        scene->addChild(layer);
    return scene;
}

// A failed init deletes the layer at once. Otherwise autorelease hands it over, and it lives on
// only if something retains it, as createScene does through addChild.
DDZGameScene* DDZGameScene::create()
{
    auto* layer = new DDZGameScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DDZGameScene::init()
{
    if (!Layer::init())
        return false;
    delegate = new DDZGameDelegate(this);
    // Set before onEnter connects, so the first socket event already has a receiver.
    CCSocketServer::getInstance()->setDelegate(delegate);
    initUI();
    return true;
}

DDZGameScene::~DDZGameScene()
{
    hideWaitingAnimation();
    stopHeartbeat();
    // The socket server forgets a delegate that goes away, so no event reaches a dead table.
    delete delegate;
}

// A missing marker is logged and yields the origin, so a layout without it shows a misplaced node
// and building goes on.
Vec2 DDZGameScene::markerPosition(const std::string& name) const
{
    Node* marker = posRoot ? posRoot->getChildByName(name) : nullptr;
    if (!marker) {
        log("DDZGameScene: marker %s missing", name.c_str());
        return Vec2(0, 0);
    }
    return marker->getPosition();
}

void DDZGameScene::initUI()
{
    const Size win = Director::getInstance()->getWinSize();
    layoutRoot = CSLoader::createNode("DDZGameScene.csb");
    addChild(layoutRoot);

    waitingNode = CSLoader::createNode("Action/public/ts_fenzuzhong.csb");
    waitingNode->setPosition(Vec2(win.width / 2, win.height / 2));
    auto* waitingTimeline = CSLoader::createTimeline("Action/public/ts_fenzuzhong.csb");
    // play finds the clip by its name, so it has to be registered first; the true passed to play
    // makes frames 0 to 70 loop.
    waitingTimeline->addAnimationInfo("kaishi", 0, 70);
    waitingNode->runAction(waitingTimeline);
    waitingTimeline->play("kaishi", true);
    addChild(waitingNode);

    // Gives null both for a missing name and for a node of another type. setLabel accepts null, so
    // a changed layout costs a label and nothing more.
    const auto text = [this](const char* name) {
        return dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(layoutRoot, name));
    };
    roomNameText = text("Text_roomname");
    baseScoreText = text("Text_difen");
    bidText = text("Text_jiaofen");
    multipleText = text("Text_beishu");
    goldText = text("Text_gold");
    sortButton = dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(layoutRoot, "Button_sort"));
    if (sortButton) {
        sortButton->setTag(kSortTag);
        sortButton->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onButtonClicked(s, t); });
    }
    posRoot = ui::Helper::seekNodeByName(layoutRoot, "Node_pos");

    for (int i = 0; i < 3; ++i) {
        playerNodes[i] = DDZPlayerNode::create(i == 2);
        playerNodes[i]->setPosition(markerPosition(seatName("Node_player", i)));
        addChild(playerNodes[i]);
    }
    dipaiNode = DDZCardDipaiNode::create();
    dipaiNode->setPosition(markerPosition("Node_dipai"));
    addChild(dipaiNode);
    for (int i = 0; i < 3; ++i) {
        boards[i] = DDZCardListBoard::create(delegate, i == 0, i, i);
        boards[i]->setPosition(markerPosition(seatName("Node_card", i)));
        boards[i]->setSelectionCallback([this](DDZCardListBoard* board) { onBoardSwipe(board); });
        addChild(boards[i]);
    }
    for (int i = 0; i < 3; ++i) {
        outLists[i] = DDZCardOutList::create(i);
        outLists[i]->setPosition(markerPosition(seatName("Node_outcard", i)));
        addChild(outLists[i]);
    }
    operatorNode = DDZOperatorNode::create();
    operatorNode->setDelegate(delegate);
    operatorNode->setScene(this);
    operatorNode->setPosition(markerPosition("Node_operate"));
    addChild(operatorNode);
    notice = UINotice::create();
    notice->setPosition(Vec2(280, 610));
    addChild(notice);
    autoNode = DDZAutoNode::create(this, delegate);
    // Draw order: the auto node at 102 covers the trustee button at 101, and the menu at 2000 lies
    // above both; nodes added without a number sit at 0.
    addChild(autoNode, 102);
    trusteeButton = ui::Button::create("Dizhu/dizhu_btn_tuoguan_01.png", "Dizhu/dizhu_btn_tuoguan_02.png", "",
                                       ui::Widget::TextureResType::PLIST);
    trusteeButton->setTag(kTrusteeTag);
    trusteeButton->setTitleText("托管");
    trusteeButton->setPosition(markerPosition("Node_auto"));
    trusteeButton->addTouchEventListener([this](Ref* s, ui::Widget::TouchEventType t) { onButtonClicked(s, t); });
    addChild(trusteeButton, 101);
    for (int i = 0; i < 3; ++i) {
        clocks[i] = DDZClockNode::create(this);
        clocks[i]->setPosition(markerPosition(seatName("Node_clock", i)));
        addChild(clocks[i]);
    }
    UIMainMenu* menu = UIMainMenu::create();
    menu->returnCallback = [this] { showExitDialog(); };
    addChild(menu, 2000);
    // Has to stay last: resetScene uses the players, boards, clocks and most other nodes without a
    // null check.
    resetScene();
}

// Nothing the last hand scheduled or showed acts on the next one.
void DDZGameScene::clearHandEffects()
{
    stopActionByTag(kCoverActionTag);
    stopActionByTag(kCardsLeftSoundTag);
    hideTip();
    // getChildByTag finds one child at a time, so the loop runs until no child carries the tag.
    while (Node* effect = getChildByTag(kHandEffectTag))
        effect->removeFromParent();
}

void DDZGameScene::resetScene()
{
    hideWaitingAnimation();
    clearHandEffects();
    for (int i = 0; i < 3; ++i) {
        playerNodes[i]->resetPlayer();
        playerNodes[i]->setVisible(false);
        outLists[i]->clearOutCards();
        boards[i]->resetBoard();
        clocks[i]->hideClock();
    }
    setLabel(baseScoreText, "");
    setLabel(bidText, "");
    highestBid = 0;
    setLabel(multipleText, "");
    autoNode->setVisible(false);
    trusteeButton->setVisible(false);
    operatorNode->setVisible(false);
    if (sortButton)
        sortButton->setVisible(false);
    dipaiNode->hideBottomCards();
    hideWaitingAnimation();
    // The heartbeat ends with the reset, so startHeartbeat must be called again to resume it.
    stopHeartbeat();
}

void DDZGameScene::onEnter()
{
    Layer::onEnter();
    connectGameServer();
    SoundPlayer::getInstance()->playMusic(kMusic[random(0, 4)], true);
    // The dispatcher keeps the listeners alive; onExit removes them and clears both members so
    // that neither is left dangling.
    mouseListener = EventListenerMouse::create();
    mouseListener->onMouseUp = [this](EventMouse* event) { onMouseUp(event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouseListener, this);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    keyListener = keys;
}

void DDZGameScene::onExit()
{
    getEventDispatcher()->removeEventListenersForTarget(this);
    mouseListener = nullptr;
    keyListener = nullptr;
    Layer::onExit();
}

// The leading :: picks the free function of the same name; without it the method would call itself
// without end.
void DDZGameScene::connectGameServer() { ::connectGameServer(); }

// The leaving flag makes a second confirmation do nothing while the scene change is pending. Both
// leave commands are handed over before close(), because they need the open connection.
void DDZGameScene::exitGame()
{
    if (leaving)
        return;
    leaving = true;
    delegate->sendLeave();
    delegate->sendLeaveTable();
    SoundPlayer::getInstance()->stopAll();
    CCSocketServer::getInstance()->close();
    Director::getInstance()->replaceScene(LoadingScene::createScene(0));
}

void DDZGameScene::onExitConfirmed(Node*) { exitGame(); }

// The menu's return callback and the Back key both come here. Leaving waits for onExitConfirmed,
// which the dialog gets as its callback.
void DDZGameScene::showExitDialog()
{
    UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this,
                   static_cast<SEL_CallFuncN>(&DDZGameScene::onExitConfirmed));
}

void DDZGameScene::onKeyReleased(EventKeyboard::KeyCode key, Event*)
{
    if (key == EventKeyboard::KeyCode::KEY_BACK)
        showExitDialog();
}

void DDZGameScene::onMouseUp(EventMouse* event)
{
    if (event && event->getMouseButton() != EventMouse::BUTTON_LEFT)
        onPlayButton();
}

void DDZGameScene::onButtonClicked(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node)
        return;
    SoundPlayer::getInstance()->playEffect("dizhu/click.mp3", false, 1.0f);
    // Mode 1 goes to 0 and any other mode to 1, so DDZ_SORT_PLAIN_TOO also switches to groups.
    if (node->getTag() == kSortTag)
        delegate->sortHand(0, delegate->getHandSortMode() == 1 ? 0 : 1);
    else if (node->getTag() == kTrusteeTag)
        delegate->sendTrustee(!delegate->getPlayerInfo(0)->getTrustee());
}

// Plays the raised cards of seat 0. It does nothing during a slide or outside that seat's turn,
// and cards that checkOutCard refuses are not sent; a tip is shown instead.
void DDZGameScene::onPlayButton()
{
    if (operatorNode->isSliding() || delegate->getTurnSeat() != 0)
        return;
    std::vector<unsigned char> raised;
    boards[0]->getRaisedCards(raised);
    if (raised.empty())
        return;
    if (delegate->checkOutCard(raised))
        delegate->sendOutCard(raised);
    else
        showTip(3);
}

void DDZGameScene::onHintButton() { delegate->showHint(); }

// Works on the marked cards, not on the raised ones that onPlayButton sends, and passes the seat
// along so the delegate knows whose hand to complete.
void DDZGameScene::onBoardSwipe(DDZCardListBoard* board)
{
    if (!board)
        return;
    std::vector<unsigned char> marked;
    board->getMarkedCards(marked);
    delegate->completeSelection(board->getSeat(), marked);
}

// Dropping the old timer first makes a repeated start begin a fresh interval. One beat is sent
// directly because the schedule fires only after the first interval has passed.
void DDZGameScene::startHeartbeat()
{
    unschedule(kHeartbeatKey);
    delegate->sendHeartbeat();
    schedule([this](float dt) { onHeartbeat(dt); }, DDZ::kHeartbeatInterval, kHeartbeatKey);
}

void DDZGameScene::stopHeartbeat() { unschedule(kHeartbeatKey); }

void DDZGameScene::onHeartbeat(float) { delegate->sendHeartbeat(); }

// These four getters return null for a seat outside 0 to 2, so callers can test the pointer
// instead of the range.
DDZCardListBoard* DDZGameScene::getBoard(int seat) const { return seat >= 0 && seat < 3 ? boards[seat] : nullptr; }
DDZCardOutList* DDZGameScene::getOutList(int seat) const { return seat >= 0 && seat < 3 ? outLists[seat] : nullptr; }
DDZPlayerNode* DDZGameScene::getPlayerNode(int seat) const
{
    return seat >= 0 && seat < 3 ? playerNodes[seat] : nullptr;
}
DDZClockNode* DDZGameScene::getClock(int seat) const { return seat >= 0 && seat < 3 ? clocks[seat] : nullptr; }

std::string DDZGameScene::getLabelText(const char* name) const
{
    auto* label = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(layoutRoot, name));
    return label ? label->getString() : std::string();
}

void DDZGameScene::setLabel(ui::Text* label, const std::string& text)
{
    if (label)
        label->setString(text);
}

void DDZGameScene::showNumber(ui::Text* label, double value)
{
    setLabel(label, amountText(value));
}

// getBoard doubles as the range check, so boards is indexed only with 0 to 2.
void DDZGameScene::lowerBoardCards(int seat, bool flag)
{
    if (flag && getBoard(seat))
        boards[seat]->lowerAllCards();
}

void DDZGameScene::getBoardMarkedCards(int seat, std::vector<unsigned char>& list) const
{
    if (getBoard(seat))
        boards[seat]->getMarkedCards(list);
}

// Prints the raw card bytes in decimal: 0x11, the 2 of suit 1, shows as 17.
void DDZGameScene::printCards(const char* label, const std::vector<unsigned char>& cards) const
{
    std::printf("%s cards:", label ? label : "");
    for (unsigned char card : cards)
        std::printf("%d ", card);
    std::printf("\n");
}

// Only the visibility changes; the looping timeline was started once in initUI and isn't started
// anew.
void DDZGameScene::showWaitingAnimation()
{
    if (waitingNode)
        waitingNode->setVisible(true);
}

void DDZGameScene::hideWaitingAnimation()
{
    if (waitingNode)
        waitingNode->setVisible(false);
}
