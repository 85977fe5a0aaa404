/*
 * Runs the double-up panel, where a touch either sends a dice bet, sets the multiple for another
 * throw or returns to the slot. The stake is the player's last win times the multiple, both kept
 * in the player's record, so the panel holds no amount itself. Its mode decides which of the two
 * button groups is visible. Amounts are sent in gold but shown in room credits.
 */
#include "Shuihu/UIBibeiNode.h"

#include "Shuihu/BibeiLayer.h"
#include "Shuihu/SHuGameDelegate.h"
#include "base/ccLog.h"
#include "common/PublicUI/UIWarning.h"
#include "common/TextTable.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/Text.h"

#include <cstdio>

using namespace cocos2d;

UIBibeiNode* UIBibeiNode::create(BibeiLayer* diceLayer, SHuGameDelegate* gameDelegate)
{
    auto* node = new UIBibeiNode();
    if (node->init(diceLayer, gameDelegate)) {
        // The node joins the autorelease pool only once init has succeeded, so the failure path
        // can delete it without a second release later.
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool UIBibeiNode::init(BibeiLayer* diceLayer, SHuGameDelegate* gameDelegate)
{
    if (!Node::init() || !gameDelegate)
        return false;
    layer = diceLayer;
    delegate = gameDelegate;
    // The groups must be found before setMode, which skips any group that is still null.
    initUI();
    setMode(kHidden);
    return true;
}

void UIBibeiNode::initUI()
{
    root = CSLoader::createNode("UIBibeiNode.csb");
    addChild(root);
    Node* ui = ui::Helper::seekNodeByName(root, "Node_ui");
    if (!ui)
        ui = root;
    choiceGroup = ui->getChildByName("Node_daxiao");
    stakeGroup = ui->getChildByName("Node_opt");
    infoGroup = ui->getChildByName("Node_info");
    const char* names[] = {"Button_xiao", "Button_he",     "Button_da",    "Button_ban",
                           "Button_shuang", "Button_bibei", "Button_defen"};
    for (int i = 0; i < 7; ++i) {
        // The first three names are looked up in the choice group and the other four in the stake
        // group; a button that is absent is skipped.
        Node* group = i < 3 ? choiceGroup : stakeGroup;
        auto* button = group ? dynamic_cast<ui::Button*>(group->getChildByName(names[i])) : nullptr;
        if (button)
            button->addTouchEventListener(CC_CALLBACK_2(UIBibeiNode::onButtonTouched, this));
    }
}

void UIBibeiNode::setMode(int newMode)
{
    mode = newMode;
    // An unknown mode is stored, yet both groups stay as they were.
    if (mode < kHidden || mode > kStaking)
        return;
    if (choiceGroup)
        choiceGroup->setVisible(mode == kChoosing);
    if (stakeGroup)
        stakeGroup->setVisible(mode == kStaking);
}

void UIBibeiNode::setLabel(const char* name, const std::string& text)
{
    if (auto* label = infoGroup ? dynamic_cast<ui::Text*>(infoGroup->getChildByName(name)) : nullptr)
        label->setString(text);
}

namespace {
std::string printed(const char* format, double value)
{
    char text[64];
    // snprintf cuts a longer number to fit the buffer and still ends it with a null.
    std::snprintf(text, sizeof text, format, value);
    return text;
}
} // namespace

void UIBibeiNode::setScore(int value) { setLabel("Text_defen", std::to_string(value)); }
void UIBibeiNode::setWinLoss(float value) { setLabel("Text_shuying", printed("%0.2f", value)); }
void UIBibeiNode::setGold(float value) { setLabel("Text_yuanbao", printed("%0.2f", value)); }
void UIBibeiNode::setStake(float value) { setLabel("Text_yazhu", printed("%g", value)); }

void UIBibeiNode::showStakeCredits()
{
    ShuihuPlayerInfo* player = delegate->getPlayerInfo();
    const double stakeCredits =
        shuihu::inCredits(player->getUpMultiple() * player->getLastWin(), delegate->getRoomInfo()->getUnitRate());
    player->setStakeCredits(shuihu::wholeCredits(player->getUpMultiple() * player->getLastWin(),
                                                 delegate->getRoomInfo()->getUnitRate()));
    setStake(static_cast<float>(stakeCredits));
}

void UIBibeiNode::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED || !layer)
        return;
    auto* node = dynamic_cast<Node*>(sender);
    if (!node)
        return;
    // All buttons share this listener, so the tags in the layout must match the Tag enum.
    const int tag = node->getTag();
    log("button %d clicked!", tag);
    ShuihuPlayerInfo* player = delegate->getPlayerInfo();
    switch (tag) {
    case kSmall:
    case kTie:
    case kBig:
        // Small, tie and big become choices 0, 1 and 2.
        setChoice(tag - kSmall);
        delegate->sendDiceBet(player->getLastWin() * player->getUpMultiple(), getChoice());
        layer->markChoice(getChoice());
        // Hiding the groups takes the buttons away, so the same throw is not bet on twice.
        setMode(kHidden);
        break;
    case kHalf:
        player->setUpMultiple(0.5f);
        showStakeCredits();
        layer->restart();
        setMode(kHidden);
        break;
    case kDouble: {
        player->setUpMultiple(2.0f);
        const double stakeCredits =
            shuihu::inCredits(player->getUpMultiple() * player->getLastWin(), delegate->getRoomInfo()->getUnitRate());
        // Without enough credits the mode stays unchanged, and the player can still pick another
        // button.
        if (player->getCredits() < stakeCredits) {
            UIWarning::create(TextTable::getInstance()->getString("ROOM_TABLE_NOT_CREATE"), getParent());
            break;
        }
        showStakeCredits();
        layer->restart();
        setMode(kHidden);
        break;
    }
    case kFull:
        player->setUpMultiple(1.0f);
        layer->restart();
        showStakeCredits();
        setMode(kHidden);
        break;
    case kTakeScore: layer->backToSlot(); break;
    default: setMode(kHidden); break;
    }
}
