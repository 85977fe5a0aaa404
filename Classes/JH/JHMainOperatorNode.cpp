/*
 * Turns the player's taps into bet, look and compare messages through the delegate. beginTurn
 * raises turnActive and refreshButtons enables what the table data allows; a bet or comparison,
 * tapped or sent by the delayed runAutoFollow, calls endTurn before it goes out. Looking differs:
 * it is sent first and then drops the flag itself. autoFollow outlives the turn: endTurn keeps it
 * and reset clears it. Call setDelegate before the first beginTurn, since without a delegate
 * refreshing, tapping and following do nothing.
 */
#include "JH/JHMainOperatorNode.h"

#include "JH/JHGameDelegate.h"
#include "JH/JHTableRules.h"
#include "actions/Actions.h"
#include "base/ccLog.h"
#include "common/CardTable/CardTableButtonPress.h"
#include "common/CardTable/CardTableRules.h"
#include "common/NodeHelpers.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"

using namespace cocos2d;

namespace {
// The order must match kTags, and the three amounts must stay consecutive because loops reach them
// as Amount1 + i.
enum Index { SwitchOn, SwitchOff, Follow, GiveUp, Look, Compare, Raise, Amount1, Amount2, Amount3 };
// Compare buttons carry 201 plus the view place: 201 closes the panel, 202 to 205 pick places 1 to
// 4.
constexpr int kCloseCompareTag = 201;
constexpr int kAutoFollowActionTag = 0xF011;
} // namespace

// Before C++17 an array constant indexed at run time needs this definition outside the class, or
// the link fails.
constexpr int JHMainOperatorNode::kTags[kButtons];

JHMainOperatorNode* JHMainOperatorNode::create() { return createInitialised<JHMainOperatorNode>(); }

void JHMainOperatorNode::hook(ui::Button* button)
{
    if (button)
        button->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
}

bool JHMainOperatorNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("jinhuaMainOperatorNode.csb");
    addChild(root);
    for (int i = 0; i < kButtons; ++i) {
        buttons[i] = dynamic_cast<ui::Button*>(findByTag(root, kTags[i]));
        if (!buttons[i])
            log("JHMainOperatorNode: button %d missing", kTags[i]);
        hook(buttons[i]);
    }
    comparePanel = CSLoader::createNode("JinhuaBipaiOperatorNode.csb");
    if (Node* vs = findNode(root, "Node_vs"))
        comparePanel->setPosition(vs->getPosition());
    addChild(comparePanel, 1);
    for (int i = 0; i < kCompareButtons; ++i) {
        compareButtons[i] = dynamic_cast<ui::Button*>(findByTag(comparePanel, kCloseCompareTag + i));
        hook(compareButtons[i]);
        if (compareButtons[i])
            compareButtons[i]->setEnabled(false);
    }
    autoFollow = false;
    turnActive = false;
    reset();
    return true;
}

ui::Button* JHMainOperatorNode::getButton(int tag) const
{
    for (int i = 0; i < kButtons; ++i)
        if (kTags[i] == tag)
            return buttons[i];
    if (tag >= kCloseCompareTag && tag < kCloseCompareTag + kCompareButtons)
        return compareButtons[tag - kCloseCompareTag];
    return nullptr;
}

void JHMainOperatorNode::reset()
{
    // Cleared before endTurn, which redraws the switch from this flag.
    autoFollow = false;
    stopAllActionsByTag(kAutoFollowActionTag);
    endTurn();
    if (buttons[Look])
        buttons[Look]->setVisible(true);
    showRaiseButtons(false);
    for (int i = 0; i < jh::kRaiseButtons; ++i)
        if (ui::Button* button = buttons[Amount1 + i]) {
            const std::string stem = jh::raiseImageStem(i, false);
            button->loadTextures(stem + "_01.png", stem + "_02.png", stem + "_03.png", ui::Widget::TextureResType::PLIST);
        }
}

void JHMainOperatorNode::beginTurn()
{
    // Must be set before the calls below: refreshButtons and scheduleAutoFollow both return at
    // once while it is false.
    turnActive = true;
    refreshButtons();
    showComparePanel(false);
    if (autoFollow)
        scheduleAutoFollow();
}

void JHMainOperatorNode::endTurn()
{
    setAllButtons(false);
    // setAllButtons(false) has just hidden the whole panel; between turns it stays on screen with
    // its actions disabled.
    root->setVisible(true);
    showComparePanel(false);
    turnActive = false;
}

void JHMainOperatorNode::showRaiseButtons(bool shown)
{
    for (int i = Amount1; i <= Amount3; ++i)
        if (buttons[i])
            buttons[i]->setVisible(shown);
}

void JHMainOperatorNode::setButtonEnabled(int index, bool enabled)
{
    if (index >= 0 && index < kButtons && buttons[index])
        buttons[index]->setEnabled(enabled);
}

void JHMainOperatorNode::setAllButtons(bool enabled)
{
    root->setVisible(enabled);
    for (int i = 0; i < kButtons; ++i)
        setButtonEnabled(i, enabled);
    // The loop also set the two switch buttons, so this puts them right: one visible and enabled,
    // the other hidden. The player can thus change the switch outside the turn too.
    setAutoFollow(autoFollow);
}

void JHMainOperatorNode::setAutoFollow(bool on)
{
    autoFollow = on;
    // The switch shows the button that turns it the other way.
    if (buttons[SwitchOn] && buttons[SwitchOff]) {
        buttons[SwitchOn]->setVisible(!on);
        buttons[SwitchOn]->setEnabled(!on);
        buttons[SwitchOff]->setVisible(on);
        buttons[SwitchOff]->setEnabled(on);
    }
}

void JHMainOperatorNode::showComparePanel(bool shown)
{
    comparePanel->setVisible(shown);
    for (ui::Button* button : compareButtons)
        if (button)
            button->setEnabled(shown);
}

int JHMainOperatorNode::viewToSeat(int view) const
{
    return cardtable::toServerSeat(view, delegate ? delegate->getRoomInfo().getMySeat() : 0);
}

int JHMainOperatorNode::seatToView(int seat) const
{
    return cardtable::toViewSeat(seat, delegate ? delegate->getRoomInfo().getMySeat() : 0);
}

// Walks the seats but picks each button by view place. Seats at or beyond the player count, or
// with state 2, lose their button. Hiding is what keeps them out, because showComparePanel(true)
// enables every compare button again afterwards.
void JHMainOperatorNode::prepareCompareButtons()
{
    if (!delegate)
        return;
    const int count = delegate->getRoomInfo().getPlayerCount();
    for (int seat = 0; seat < cardtable::kSeats; ++seat) {
        ui::Button* button = compareButtons[seatToView(seat)];
        if (!button)
            continue;
        const bool shown = seat < count && delegate->getPlayerInfo(seat).getState() != 2;
        button->setVisible(shown);
        button->setEnabled(shown);
    }
}

void JHMainOperatorNode::updateRaiseImages()
{
    const bool looked = delegate && delegate->getOwnInfo().getLooked();
    for (int i = 0; i < jh::kRaiseButtons; ++i)
        if (ui::Button* button = buttons[Amount1 + i]) {
            const std::string stem = jh::raiseImageStem(i, looked);
            button->loadTextures(stem + "_01.png", stem + "_02.png", stem + "_03.png", ui::Widget::TextureResType::PLIST);
            // The title counts the steps as the picture does: doubled once looked.
            button->setTitleText("+" + std::to_string((i + 1) * (looked ? 2 : 1)));
        }
}

void JHMainOperatorNode::refreshButtons()
{
    if (!turnActive || !delegate)
        return;
    // While following automatically the actions are locked, and only the switch is left so that
    // the player can stop it.
    if (autoFollow) {
        setAllButtons(false);
        root->setVisible(true);
        return;
    }
    const JHRoomInfo room = delegate->getRoomInfo();
    const JHPlayerInfo own = delegate->getOwnInfo();
    setButtonEnabled(Follow, true);
    setButtonEnabled(Raise, room.getMaxStake() > room.getStake());
    setButtonEnabled(Compare, own.getCanCompare());
    setButtonEnabled(Look, own.getCanLook());
    if (buttons[Look])
        buttons[Look]->setVisible(own.getCanLook());
    setButtonEnabled(GiveUp, true);
    const int count = jh::raiseButtonCount(room.getMaxStake(), room.getStake(), room.getBaseBet());
    for (int i = 0; i < jh::kRaiseButtons; ++i)
        setButtonEnabled(Amount1 + i, i < count);
    updateRaiseImages();
    root->setVisible(true);
}

void JHMainOperatorNode::scheduleAutoFollow()
{
    if (!turnActive)
        return;
    // Not cancelled when the switch goes off: its end checks the switch again.
    auto* later = Sequence::create(DelayTime::create(jh::kAutoFollowDelay), CallFunc::create([this] { runAutoFollow(); }),
                                   nullptr);
    later->setTag(kAutoFollowActionTag);
    runAction(later);
}

void JHMainOperatorNode::runAutoFollow()
{
    // The delay leaves time for the player to act by hand or turn the switch off, so all is
    // checked again.
    if (!autoFollow || !turnActive || !delegate)
        return;
    // Closed before sending, so whatever sendBet sets off finds the turn over.
    endTurn();
    delegate->sendBet(jh::seatStake(delegate->getRoomInfo().getStake(), delegate->getOwnInfo().getLooked()));
}

// Handles a tap in two parts. The first switch covers automatic follow, the panels and looking,
// which do not test turnActive here; bets, giving up and comparisons in the second need the turn.
void JHMainOperatorNode::onButtonClicked(Ref* sender, ui::Widget::TouchEventType type)
{
    const int tag = cardtable::releasedButtonTag(sender, type, "Sound/Jinhua/jinhua_btn_click.mp3");
    if (tag < 0 || !delegate)
        return;
    const bool looked = delegate->getOwnInfo().getLooked();
    // With stake 2 and base bet 1, a player who has looked follows with 4 and steps by 2, so tag
    // 108 sends 4 + 2 * 2 = 8.
    const float follow = jh::seatStake(delegate->getRoomInfo().getStake(), looked);
    const float step = jh::seatStake(delegate->getRoomInfo().getBaseBet(), looked);
    switch (tag) {
    case 100:
        setAutoFollow(true);
        // Outside the turn both calls return at once, and the flag waits for the next beginTurn.
        refreshButtons();
        scheduleAutoFollow();
        return;
    case 106:
        setAutoFollow(false);
        refreshButtons();
        return;
    case 101:
        prepareCompareButtons();
        // Hides the main panel while the compare panel is up; on closing, refreshButtons brings it
        // back if the turn is still active.
        setAllButtons(false);
        showComparePanel(true);
        return;
    case kCloseCompareTag:
        setAllButtons(false);
        showComparePanel(false);
        refreshButtons();
        return;
    case 105:
        // The first amount's visibility stands for all three, so each tap flips them together.
        showRaiseButtons(buttons[Amount1] && !buttons[Amount1]->isVisible());
        return;
    case 104:
        delegate->sendLook();
        setButtonEnabled(Look, false);
        // The bets and comparisons below send nothing more until beginTurn sets the flag again.
        turnActive = false;
        return;
    default: break;
    }
    if (!turnActive)
        return;
    switch (tag) {
    case 102: endTurn(); delegate->sendBet(follow); break;
    case 103: endTurn(); delegate->sendBet(-1.0f); break;
    case 107: endTurn(); delegate->sendBet(follow + step); break;
    case 108: endTurn(); delegate->sendBet(follow + 2 * step); break;
    case 109: endTurn(); delegate->sendBet(follow + 3 * step); break;
    case 202:
    case 203:
    case 204:
    case 205: endTurn(); delegate->sendCompare(viewToSeat(tag - kCloseCompareTag)); break;
    default: break;
    }
}
