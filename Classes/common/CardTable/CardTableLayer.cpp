/*
 * Runs the life of a table scene from entry to the return to the hall. onEnter has the game build
 * its delegate and nodes once, then hands the delegate to the shared socket server, connects, and
 * starts the music and the back-key listener. The exit question and a leaving warning's OK both
 * end in exitGame, where one flag makes the steps run once and stops later questions and warnings.
 * Texts reach the layout by node name under layoutRoot, which the game must set.
 */
#include "common/CardTable/CardTableLayer.h"

#include "GameHall/LoadingScene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"
#include "common/CardTable/CardTableDelegate.h"
#include "common/CardTable/CardTableRecords.h"
#include "common/GameConnection.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/NodeHelpers.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/PublicUI/UINotice.h"
#include "common/PublicUI/UIWarning.h"
#include "common/ServerValues.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"


using namespace cocos2d;

namespace {
const char* const kHeartbeatKey = "tableHeartbeat";
// The longest room title: the show-hand table's title buffer of 128 bytes, and the grab tables'.
constexpr size_t kTitleBytes = 127;
} // namespace

// The scheduled lambda holds a bare pointer to this layer, so the timer must not outlive it.
CardTableLayer::~CardTableLayer() { unschedule(kHeartbeatKey); }

void CardTableLayer::onEnter()
{
    Layer::onEnter();
    // Testing the delegate keeps a second entry from building the nodes again.
    if (!tableDelegate)
        tableDelegate = buildTable();
    enterTable();
}

void CardTableLayer::enterTable()
{
    // The delegate is in place before connecting, so that the connection's events find it.
    CCSocketServer::getInstance()->setDelegate(tableDelegate);
    connectGameServer();
    SoundPlayer::getInstance()->playMusic(music, true);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode key, Event*) {
        if (key == EventKeyboard::KeyCode::KEY_BACK)
            showExitDialog();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void CardTableLayer::onExit()
{
    // Each entry adds a new key listener; without this removal a re-entered table would answer one
    // back key several times.
    getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

void CardTableLayer::buildTableFrame()
{
    const Size win = Director::getInstance()->getWinSize();
    waitingNode = CSLoader::createNode("Action/public/ts_fenzuzhong.csb");
    waitingNode->setPosition(Vec2(win.width / 2, win.height / 2));
    auto* timeline = CSLoader::createTimeline("Action/public/ts_fenzuzhong.csb");
    // The name must be registered before play can find it; frames 0 to 70 then loop.
    timeline->addAnimationInfo("kaishi", 0, 70);
    waitingNode->runAction(timeline);
    timeline->play("kaishi", true);
    // The menu at z-order 1 and the group button at 2 lie under the waiting animation at 5, with
    // the notice above them at 6.
    addChild(waitingNode, 5);
    notice = UINotice::create();
    notice->setPosition(Vec2(270, 600));
    addChild(notice, 6);
    UIMainMenu* menu = UIMainMenu::create();
    menu->returnCallback = [this] { showExitDialog(); };
    addChild(menu, 1);
}

ui::Button* CardTableLayer::addGroupButtonCopy()
{
    ui::Button* button = nullptr;
    if (auto* layoutButton = dynamic_cast<ui::Button*>(findNode(layoutRoot, "Button_group"))) {
        button = dynamic_cast<ui::Button*>(layoutButton->clone());
        // Hidden only after the clone is taken, since a clone copies visibility too.
        layoutButton->setVisible(false);
    }
    if (!button) {
        button = ui::Button::create();
        button->setTag(kGroupButtonTag);
    }
    button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onGroupButton(sender, type); });
    addChild(button, 2);
    return button;
}

// The leading :: picks the free function; without it this member would call itself without end.
void CardTableLayer::connectGameServer() { ::connectGameServer(); }

void CardTableLayer::showExitDialog()
{
    if (leaving)
        return;
    // show reuses the open question, so a second back key never stacks a second one.
    UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this,
                   static_cast<SEL_CallFuncN>(&CardTableLayer::onExitConfirmed));
}

void CardTableLayer::onExitConfirmed(Node*) { exitGame(); }

void CardTableLayer::onWarningLeave(Node*) { exitGame(); }

// The order matters. The flag comes first, so a second call returns at once. The delegate is told
// before the socket closes, so the closing raises no warning, and both leave commands are handed
// over before the close.
void CardTableLayer::exitGame()
{
    if (leaving)
        return;
    leaving = true;
    stopHeartbeat();
    if (tableDelegate) {
        tableDelegate->setLeaving();
        tableDelegate->sendLeaveTable();
        tableDelegate->sendLeave();
    }
    SoundPlayer::getInstance()->stopAll();
    CCSocketServer::getInstance()->close();
    Director::getInstance()->replaceScene(LoadingScene::createScene(0));
}

void CardTableLayer::startHeartbeat()
{
    // A restart drops the old timer, so the next beat comes a full 6 seconds from now.
    unschedule(kHeartbeatKey);
    schedule(
        [this](float) {
            if (tableDelegate)
                tableDelegate->sendHeartbeat();
        },
        cardtable::kHeartbeatSeconds, kHeartbeatKey);
}

void CardTableLayer::stopHeartbeat() { unschedule(kHeartbeatKey); }

void CardTableLayer::showWaiting(bool shown)
{
    if (waitingNode)
        waitingNode->setVisible(shown);
}

void CardTableLayer::showTableWarning(const std::string& text, bool leave)
{
    if (leaving)
        return;
    UIWarning::create(text, this, leave ? static_cast<SEL_CallFuncN>(&CardTableLayer::onWarningLeave) : nullptr);
}

// The limit counts bytes, and a long title loses its suffix first. At a rate of 0.057 the suffix
// is "(抽水:5%)", 11 bytes in UTF-8, so a name of up to 116 bytes keeps it whole.
std::string CardTableLayer::roomTitle(const std::string& name, float rakeRate)
{
    return cutUtf8(formatText("%s(%s:%d%%)", validUtf8(name).c_str(), "抽水", wholePercent(rakeRate)), kTitleBytes);
}

void CardTableLayer::setRoomTitle(const std::string& name, float rate) { setLabel("Text_roomname", roomTitle(name, rate)); }

void CardTableLayer::setGoldText(float amount) { setLabel("Text_gold", fixedAmountText(amount)); }

void CardTableLayer::showRoomTexts(const CardTableRoomInfo& room)
{
    setGoldText(room.getMyGold());
    setLabel("Text_dizhu", amountText(room.getBaseBet()));
    setLabel("Text_shangxian", amountText(room.getBetLimit()));
    setRoomTitle(room.getRoomName(), room.getRakeRate());
}

void CardTableLayer::showNotice(const std::string& text, int count)
{
    if (notice)
        notice->show(text, count);
}

void CardTableLayer::onGroupButton(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    // The sound plays for a finished touch of whatever sender; only the group tag goes on to
    // onContinue.
    SoundPlayer::getInstance()->playEffect(clickSound, false, 1.0f);
    auto* node = dynamic_cast<Node*>(sender);
    if (node && node->getTag() == kGroupButtonTag) {
        onContinue();
        log("TAG_OPERATOR_BUTTON_ADDCHIP clicked");
    }
}

// ui::Text and ui::TextAtlas do not derive from each other, so each needs its own cast. A name
// that finds neither changes nothing.
void CardTableLayer::setLabel(const char* name, const std::string& text)
{
    Node* node = findNode(layoutRoot, name);
    if (auto* label = dynamic_cast<ui::Text*>(node))
        label->setString(text);
    else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node))
        atlas->setString(text);
}

std::string CardTableLayer::labelText(const char* name) const
{
    Node* node = findNode(layoutRoot, name);
    if (auto* label = dynamic_cast<ui::Text*>(node))
        return label->getString();
    if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node))
        return atlas->getString();
    return "";
}
