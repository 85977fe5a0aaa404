/*
 * Runs the slot's control panel: it shows the player's amounts and turns touches into spins, bet
 * changes, double-up requests and calls on the slot layer. The panel's own mode picks the button
 * pictures and the meaning of the first three buttons, while the fourth also follows the slot
 * layer's state. The player record is shared with the delegate and holds the bet level, credits
 * and last win, so the labels are refreshed from it after a change. The server is reached through
 * the delegate alone.
 */
#include "Shuihu/UIShuihuNode.h"

#include "Shuihu/SHuGameDelegate.h"
#include "Shuihu/ShuihuLayer.h"
#include "common/PublicUI/UIWaiting.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kLineCount = 9;
constexpr int kMaxLevel = 5;

std::string printed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
std::string printedInt(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The base name gains _u for the normal and _d for the pressed picture; both must be in a loaded
// sprite sheet, as PLIST looks them up by frame name.
void setPictures(ui::Button* button, const char* base)
{
    if (!button)
        return;
    const std::string name = std::string("Shuihu/Public/btn/") + base;
    button->loadTextures(name + "_u.png", name + "_d.png", "", ui::Widget::TextureResType::PLIST);
}

} // namespace

UIShuihuNode* UIShuihuNode::create(ShuihuLayer* layer, SHuGameDelegate* gameDelegate)
{
    auto* node = new UIShuihuNode();
    if (node->init(layer, gameDelegate)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool UIShuihuNode::init(ShuihuLayer* layer, SHuGameDelegate* gameDelegate)
{
    if (!Node::init() || !gameDelegate)
        return false;
    delegate = gameDelegate;
    // resetLabels reads the player record, so this has to be set before it runs.
    playerInfo = delegate->getPlayerInfo();
    slotLayer = layer;
    initUI();
    resetLabels();
    setMode(kIdle);
    return true;
}

void UIShuihuNode::initUI()
{
    root = CSLoader::createNode("UIShuihuNode.csb");
    addChild(root);
    uiNode = ui::Helper::seekNodeByName(root, "Node_ui");
    // Without a Node_ui the whole layout serves as the parent, so uiNode is usable in every later
    // lookup.
    if (!uiNode)
        uiNode = root;
    const char* buttons[] = {"Button_op1", "Button_op2", "Button_op3",  "Button_op4",
                             "Button_rank", "Button_help", "Button_prize"};
    for (int i = 0; i < 7; ++i) {
        auto* button = dynamic_cast<ui::Button*>(uiNode->getChildByName(buttons[i]));
        if (!button)
            continue;
        button->addTouchEventListener(CC_CALLBACK_2(UIShuihuNode::onButtonTouched, this));
        // Only the first four buttons are kept, because setMode changes their pictures; an entry
        // stays null if its button is absent.
        if (i < 4)
            ops[i] = button;
    }
}

ui::Text* UIShuihuNode::text(const char* name) const { return dynamic_cast<ui::Text*>(uiNode->getChildByName(name)); }

void UIShuihuNode::setText(const char* name, const std::string& value)
{
    if (ui::Text* label = text(name))
        label->setString(value);
}

void UIShuihuNode::resetLabels()
{
    // The level shown is the one the player record holds, which is the one a spin sends: a slot
    // made afresh after the double-up, the bonus ring or a part switch keeps the player's bet.
    level = std::clamp(playerInfo->getBetLevel(), 1, kMaxLevel);
    // Writing the clamped level back keeps the label and the next spin equal: a record holding 0
    // becomes 1, one holding 8 becomes 5.
    playerInfo->setBetLevel(level);
    autoFlag = 0;
    setText("Text_room", "");
    setText("Text_yuanbao", "");
    setText("Text_defen", "0");
    setText("Text_yaxian", printedInt(kLineCount));
    setBetText(level);
    setTotalBetText(level * kLineCount);
    setText("Text_shuying", "0");
}

void UIShuihuNode::setMode(int newMode)
{
    // The mode is stored even when it is out of range, but the buttons then keep their look.
    mode = newMode;
    if (mode < kIdle || mode > kWinWaiting)
        return;
    const char* autoPicture = autoFlag ? "BtAutoPlayh" : "BtAutoPlay";
    // The bet cannot be changed while the reels turn, so the two bet buttons are hidden.
    for (int i = 0; i < 2; ++i)
        if (ops[i])
            ops[i]->setVisible(mode != kSpinning);
    if (mode == kWinWaiting) {
        setPictures(ops[0], "Btbanbibei");
        setPictures(ops[1], "Btshuangbibei");
        setPictures(ops[2], "BtExChange");
        setPictures(ops[3], "BtMaxLine");
        // The auto picture is not used here, as the third button offers a double-up while a win
        // waits.
        return;
    }
    setPictures(ops[0], "BtPressScore");
    setPictures(ops[1], "BtMaxAll");
    setPictures(ops[2], autoPicture);
    setPictures(ops[3], mode == kIdle ? "BtStart" : "BtPause");
}

void UIShuihuNode::setRoomName(const std::string& value) { setText("Text_room", value); }
void UIShuihuNode::setScore(float score) { setText("Text_defen", printed("%g", score)); }
void UIShuihuNode::setWinLoss(double value) { setText("Text_shuying", printed("%g", value)); }
void UIShuihuNode::setBetText(int value) { setText("Text_yazhu", printedInt(value)); }
void UIShuihuNode::setTotalBetText(int value) { setText("Text_zongyazhu", printedInt(value)); }

// The level goes into the record first, since the total is computed from there: level 3 gives 3 *
// 9 = 27.
void UIShuihuNode::applyLevel()
{
    playerInfo->setBetLevel(level);
    setBetText(playerInfo->getBetLevel());
    setTotalBetText(playerInfo->getTotalBet());
}

void UIShuihuNode::setGold(double gold) { setText("Text_yuanbao", printed("%0.2f", gold)); }
// The floor stops %0.0f from rounding up, so 12.7 shows as 12 and not as 13 credits the player
// does not have.
void UIShuihuNode::setCredits(double credits) { setText("Text_xiazhue", printed("%0.0f", std::floor(credits))); }

void UIShuihuNode::refreshGold()
{
    setGold(playerInfo->getGold());
    setCredits(playerInfo->getCredits());
}

void UIShuihuNode::takeScore()
{
    SoundPlayer::getInstance()->playEffect("Shuihu/FirstPart/GetScore.mp3");
    setText("Text_defen", "0");
    // A taken score is no longer waiting: a slot made afresh later offers no double-up of it.
    playerInfo->setLastWin(0);
    setWinLoss(playerInfo->getGold() - playerInfo->getStartGold());
    refreshGold();
}

// Takes the total bet off the local credits before the answer arrives. With 100 credits at level 5
// the bet is 45, so 55 remain and the gold is recomputed from them. If the credits fall short,
// nothing is sent and a warning appears. The amounts and the win or loss are redrawn either way.
void UIShuihuNode::spin()
{
    const double remaining = playerInfo->getCredits() - playerInfo->getTotalBet();
    if (remaining >= 0) {
        UIWaiting::show(getParent());
        playerInfo->setCreditsAndGold(remaining);
        delegate->sendSpin(playerInfo->getBetLevel());
    } else {
        UIWarning::create(TextTable::getInstance()->getString("ROOM_TABLE_NOT_CREATE"), getParent());
    }
    refreshGold();
    playerInfo->setWinLoss(playerInfo->getWinLossSinceEntry());
    setWinLoss(playerInfo->getWinLossSinceEntry());
}

void UIShuihuNode::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED || !slotLayer)
        return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node)
        return;
    const int state = slotLayer->getState();
    const int tag = node->getTag();
    // Any finished touch ends auto play first; only the third button can turn it on again below.
    slotLayer->setAuto(false);
    // While bonus games are left no double-up is offered, and in the waiting mode the first three
    // buttons then do nothing.
    const bool doubleUpOffered = mode == kWinWaiting && playerInfo->getMaliGames() < 1;
    switch (tag) {
    case kOp1:
        if (doubleUpOffered) {
            playerInfo->setUpMultiple(0.5f);
            delegate->sendPartRequest("bibei");
        } else if (mode != kWinWaiting) {
            // The level steps up by one and wraps from 5 to 1.
            level = level >= kMaxLevel ? 1 : level + 1;
            applyLevel();
        }
        break;
    case kOp2:
        if (doubleUpOffered) {
            playerInfo->setUpMultiple(2.0f);
            // Doubling needs gold for the whole stake: a last win of 300 asks for at least 600.
            // Otherwise no request goes out.
            if (playerInfo->getUpMultiple() * playerInfo->getLastWin() <= playerInfo->getGold())
                delegate->sendPartRequest("bibei");
        } else if (mode != kWinWaiting) {
            level = kMaxLevel;
            applyLevel();
        }
        break;
    case kOp3:
        if (doubleUpOffered) {
            playerInfo->setUpMultiple(1.0f);
            delegate->sendPartRequest("bibei");
        } else if (mode != kWinWaiting) {
            slotLayer->setAuto(true);
        }
        break;
    case kOp4:
        // One button serves four steps: start a spin, take a waiting score, stop turning reels, or
        // cut short the showing of a win. The slot layer's state is tested first, and the mode
        // matters only when that layer is idle.
        if (state == ShuihuLayer::kIdle) {
            if (mode == kIdle) {
                spin();
            } else {
                setMode(kIdle);
                takeScore();
            }
        } else if (state == ShuihuLayer::kSpinning) {
            slotLayer->stopReels();
        } else if (state == ShuihuLayer::kShowingWin) {
            slotLayer->resetCells();
            slotLayer->finishWin();
        }
        break;
    case kRank: delegate->sendRankRequest(); break;
    case kHelp: slotLayer->openHelp(); break;
    case kReplay:
        // A win is replayed only while the slot layer is idle, so it cannot interrupt turning
        // reels.
        if (state == ShuihuLayer::kIdle)
            slotLayer->showWin();
        break;
    default: break;
    }
}
