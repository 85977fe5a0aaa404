/*
 * Builds the fruit machine's board and turns touches into bets, spins and collects. The state kept
 * in the delegate's data decides what a touch may do: setGameState stores it and switches the
 * buttons to match, and the touch handler checks it again. Bets change the data first, and the
 * labels are then written from it. A sent spin marks itself as waiting and locks the buttons until
 * a refusal or result moves the board on. Returning to betting also starts a new round in the
 * data.
 */
#include "SSGoo/SSGooGameLayer.h"

#include "common/Betting/BettingPanels.h"
#include "SSGoo/SSGooBoardParts.h"
#include "SSGoo/SSGooDelegate.h"
#include "SSGoo/SSGooRules.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "base/Random.h"
#include "base/ccLog.h"
#include "common/Arcade/OnePlayerTexts.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "common/ToString.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <array>
#include <cmath>

using namespace cocos2d;

namespace SSGoo {

using namespace board;

namespace {

// Chip buttons 1001 to 1008 stand for areas 0 to 7; the area's label has tag 1301 plus the area.
constexpr int kAreaTag = 1001;
constexpr int kAreaLabelTag = 1301;

} // namespace

// Gives back an autoreleased layer, so the caller must add it to a parent or retain it; null when
// init fails.
SSGooGameLayer* SSGooGameLayer::create(SSGooGameScene* scene, SSGooDelegate* delegate)
{
    auto* layer = new SSGooGameLayer();
    if (layer->init(scene, delegate)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

SSGooGameLayer::~SSGooGameLayer() = default;

bool SSGooGameLayer::init(SSGooGameScene* gameScene, SSGooDelegate* gameDelegate)
{
    if (!Layer::init())
        return false;
    // Both pointers are set before the board is built, because building it reads the multiplier
    // through the delegate.
    scene = gameScene;
    delegate = gameDelegate;
    buildBoard();
    resetAreaLabels();
    return true;
}

void SSGooGameLayer::buildBoard()
{
    root = CSLoader::createNode("FruitMainSceneLayer.csb");
    addChild(root);
    // A panel that is absent or of another type becomes null; the label and button helpers check
    // for that and then do nothing.
    chipPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_ChipBut"));
    operationPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_OperBut"));
    lampPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_FruitLightImg"));
    multipleLightPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_BeiLightImg"));
    textPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_Text"));
    historyPanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_history"));
    // Without its picture a lit lamp is an opaque stand-in over its fruit: the lamps are drawn
    // under the fruits then (above the ring), so a lit lamp shows as a rim round the fruit and the
    // fruit's name stays readable.
    auto* firstLamp = dynamic_cast<ui::ImageView*>(lampPanel ? lampPanel->getChildByTag(2001) : nullptr);
    auto* lampPicture = firstLamp ? dynamic_cast<Sprite*>(firstLamp->getVirtualRenderer()) : nullptr;
    if (lampPicture && lampPicture->isPlaceholder()) {
        // Ring and inner panels go to -2 and the lamps to -1, so the lamps lie between them and
        // the siblings left at 0.
        for (const char* under : {"Panel_ring", "Panel_inner"})
            if (Node* panel = root->getChildByName(under))
                panel->setLocalZOrder(-2);
        lampPanel->setLocalZOrder(-1);
    }
    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); };
    for (int tag = 1001; tag <= 1008; ++tag)
        if (ui::Button* button = getButton(tag))
            button->addTouchEventListener(handler);
    for (int tag = 1101; tag <= 1110; ++tag)
        if (ui::Button* button = getButton(tag))
            button->addTouchEventListener(handler);
    // This button only displays the multiplier, so it is disabled to take no touches.
    if (auto* title = dynamic_cast<ui::Button*>(operationPanel ? operationPanel->getChildByName("jiabeixinxi") : nullptr))
        title->setEnabled(false);
    updateMultiplierTitle();
    // These two start and stop the auto repeat. They stay disabled through every state change,
    // because setButtonEnabled ignores tags above 1107.
    for (int tag : {1109, 1110})
        if (ui::Button* button = getButton(tag)) {
            button->setVisible(false);
            button->setEnabled(false);
        }
    showJackpot(false);
    stopLampActions();
    clearLamps();
    showBigSmallLight(false, 2);
    initHistory();
    resetAreaLabels();
}

// Labels and buttons

void SSGooGameLayer::setLabel(const char* name, const std::string& text)
{
    // A label may be plain text or a digit atlas, so both types are tried; a name that is not
    // found is passed over.
    Node* node = textPanel ? textPanel->getChildByName(name) : nullptr;
    if (auto* label = dynamic_cast<ui::Text*>(node))
        label->setString(text);
    else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node))
        atlas->setStringValue(text);
}

std::string SSGooGameLayer::labelText(const char* name) const
{
    Node* node = textPanel ? textPanel->getChildByName(name) : nullptr;
    if (auto* label = dynamic_cast<ui::Text*>(node))
        return label->getString();
    if (auto* atlas = dynamic_cast<ui::TextAtlas*>(node))
        return atlas->getString();
    return std::string();
}

std::string SSGooGameLayer::areaLabelText(int area) const
{
    auto* atlas = dynamic_cast<ui::TextAtlas*>(textPanel ? textPanel->getChildByTag(kAreaLabelTag + area) : nullptr);
    return atlas ? atlas->getString() : std::string();
}

void SSGooGameLayer::setRoomName(const std::string& text) { setLabel("Text_roomname", text); }
void SSGooGameLayer::updateGold(int n) { setLabel("AtlasLabel_coin", toString(n)); }
void SSGooGameLayer::updateWin(int n) { setLabel("AtlasLabel_win", toString(n)); }
void SSGooGameLayer::updateJackpot(int n) { setLabel("Text_caichi", toString(n)); }

void SSGooGameLayer::updateAreaBet(int area, int n)
{
    if (auto* atlas = dynamic_cast<ui::TextAtlas*>(textPanel ? textPanel->getChildByTag(kAreaLabelTag + area) : nullptr))
        atlas->setStringValue(toString(n));
}

void SSGooGameLayer::showJackpot(bool on)
{
    if (Node* label = textPanel ? textPanel->getChildByName("Text_caichi") : nullptr)
        label->setVisible(on);
}

void SSGooGameLayer::resetAreaLabels()
{
    for (int area = 0; area < AREA_COUNT; ++area)
        updateAreaBet(area, 0);
}

std::string SSGooGameLayer::multiplierText() const
{
    auto* title = dynamic_cast<ui::Button*>(operationPanel ? operationPanel->getChildByName("jiabeixinxi") : nullptr);
    return title ? title->getTitleText() : std::string();
}

void SSGooGameLayer::updateMultiplierTitle()
{
    auto* title = dynamic_cast<ui::Button*>(operationPanel ? operationPanel->getChildByName("jiabeixinxi") : nullptr);
    if (!title)
        return;
    bool asIs = false;
    const std::string format = TextTable::getInstance()->getString("SSGoo_MSG_BET_BEISHU");
    // asIs is set when the text has no single %d to fill in; the title is then shown unformatted
    // and logged.
    title->setTitleText(multiplierTitle(format, delegate->getData()->getMultiplier(), &asIs));
    if (asIs)
        log("fruit machine: the multiplier text \"%s\" has no single %%d, shown as it stands", format.c_str());
}

ui::Button* SSGooGameLayer::getButton(int tag) const
{
    // Tags 1001 to 1008 are looked up among the chip buttons, other tags in the operation panel.
    ui::Layout* panel = tag >= 1001 && tag <= 1008 ? chipPanel : operationPanel;
    return dynamic_cast<ui::Button*>(panel ? panel->getChildByTag(tag) : nullptr);
}

void SSGooGameLayer::setButtonEnabled(int tag, bool on)
{
    // The multiplier button 1108 lies outside this range and stays enabled in every state, which
    // is why its touch case checks the state itself.
    if (!((tag >= 1001 && tag <= 1008) || (tag >= 1101 && tag <= 1107)))
        return;
    if (ui::Button* button = getButton(tag)) {
        // Setting the listener replaces the earlier one, so repeated calls do not make a touch
        // count twice.
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
        button->setEnabled(on);
    }
}

void SSGooGameLayer::setAllButtonsEnabled(bool on)
{
    for (int tag = 1001; tag <= 1008; ++tag)
        setButtonEnabled(tag, on);
    for (int tag = 1101; tag <= 1107; ++tag)
        setButtonEnabled(tag, on);
}

void SSGooGameLayer::setGameState(int state)
{
    // The state is stored before the buttons change, and an unknown state leaves the buttons as
    // they are.
    delegate->getData()->setState(state);
    switch (state) {
    case STATE_IDLE:
    case STATE_RUNNING:
    case STATE_DOUBLE_UP: setAllButtonsEnabled(false); break;
    case STATE_BETTING:
        setAllButtonsEnabled(true);
        // Doubling, halving and choosing big or small need a win, so they are switched off again
        // after the general enabling.
        for (int tag : {1103, 1104, 1105, 1106})
            setButtonEnabled(tag, false);
        break;
    case STATE_WIN:
        setAllButtonsEnabled(false);
        // Button 1107 stays on because it collects in this state, while in betting it spins.
        for (int tag : {1103, 1104, 1105, 1106, 1107})
            setButtonEnabled(tag, true);
        break;
    default: break;
    }
    // The choice light lasts only while a double-up is running.
    if (state != STATE_DOUBLE_UP)
        showBigSmallLight(false, 2);
}

void SSGooGameLayer::showBetWarning(int code)
{
    std::string text;
    // Codes 1 to 3 are the BetCheck refusals and 4 is the multiplier's top; 5 is used only by this
    // board, for a spin without a usable bet.
    if (code >= 1 && code <= 3)
        text = betRefusalText(code);
    else if (code == 4)
        text = TextTable::getInstance()->getString("SSGoo_MSG_IS_BET_BEISHU");
    else if (code == 5)
        text = noBetText();
    // A code without a text, BET_OK included, shows nothing.
    if (!text.empty())
        UIWarning::create(text, this, nullptr);
}

void SSGooGameLayer::backToBetting()
{
    setGameState(STATE_BETTING);
    // newRound keeps the chips as last bets before clearing them, which is what lets the next spin
    // repeat them; the labels are zeroed to match.
    delegate->newRound();
    resetAreaLabels();
}

// Betting

void SSGooGameLayer::placeChip(int area)
{
    SSGooData* data = delegate->getData();
    // addBet runs its own check, and the labels are read back from the data, so a refused chip
    // leaves them correct.
    data->addBet(area);
    updateAreaBet(area, data->bets[area]);
    updateGold(data->getGold());
}

void SSGooGameLayer::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* node = dynamic_cast<Node*>(sender);
    // Only a completed press counts; began, moved and cancelled touches are ignored.
    if (type != ui::Widget::TouchEventType::ENDED || !node)
        return;
    SSGooData* data = delegate->getData();
    const int tag = node->getTag();
    const int state = data->getState();
    if (tag >= 1001 && tag <= 1008) {
        if (state != STATE_BETTING)
            return;
        // Button 1003 is area 2.
        int area = tag - kAreaTag;
        int code = data->checkAddBet(area);
        if (code == BET_OK)
            placeChip(area);
        else
            showBetWarning(code);
        return;
    }
    switch (tag) {
    case 1101:
        if (state != STATE_BETTING)
            return;
        effect("Y201");
        // One chip on each area costs eight times the multiplier, so multiplier 3 needs 24 gold;
        // with less, no area gets a chip.
        if (int code = data->checkAllAreas()) {
            showBetWarning(code);
            return;
        }
        for (int area = 0; area < AREA_COUNT; ++area) {
            int code = data->checkAddBet(area);
            if (code == BET_OK) {
                // A full area is skipped quietly so the others still get their chip; a total limit
                // or lack of gold stops the loop with a warning.
                placeChip(area);
            } else if (code != BET_AREA_LIMIT) {
                showBetWarning(code);
                break;
            }
        }
        break;
    case 1102:
        if (state != STATE_BETTING)
            return;
        effect("Y201");
        // Chips are refunded at the multiplier they were booked with. The reset to 1 then finds no
        // chips and moves no gold.
        data->clearBets();
        resetAreaLabels();
        updateGold(data->getGold());
        data->setMultiplier(1);
        updateMultiplierTitle();
        updateGold(data->getGold());
        break;
    case 1103:
        // Once collecting has begun, the win is already flowing into gold and can no longer be
        // staked.
        if (state == STATE_WIN && !collecting)
            doubleStakeButton();
        break;
    case 1104:
        if (state == STATE_WIN && !collecting)
            halveStakeButton();
        break;
    case 1105:
    case 1106:
        if (state == STATE_WIN && !collecting)
            chooseBigSmall(tag == 1105 ? 1 : 2);
        break;
    case 1107:
        if (state == STATE_BETTING)
            startSpin();
        else if (state == STATE_WIN && !collecting)
            startCollect();
        break;
    case 1108:
        if (state != STATE_BETTING)
            return;
        // The multiplier goes up by one or falls back to 1 when the next step is refused: 10
        // always returns to 1, and a lower one does when a limit or the gold stands in the way.
        // Chips on the table are rebooked, so the gold label is refreshed.
        data->setMultiplier(data->checkMultiplierUp() == BET_OK ? data->getMultiplier() + 1 : 1);
        updateMultiplierTitle();
        updateGold(data->getGold());
        break;
    case 1109: startAutoRepeat(); break;
    case 1110: stopAutoRepeat(); break;
    default: break;
    }
}

void SSGooGameLayer::startSpin()
{
    SSGooData* data = delegate->getData();
    // Chips on the table are played first; with none, the last round's bets are repeated, and with
    // neither the player is warned.
    if (data->getTotalBet() > 0) {
        sendSpin();
    } else if (data->getLastTotalBet() > 0) {
        repeatLastBets();
    } else {
        showBetWarning(5);
    }
}

void SSGooGameLayer::repeatLastBets()
{
    SSGooData* data = delegate->getData();
    if (!data->canRebet()) {
        showBetWarning(5);
        return;
    }
    for (int area = 0; area < AREA_COUNT; ++area) {
        // setBet raises the total but takes no gold, so gold is charged once after the loop.
        // startSpin comes here only with a total of 0, so the total is then exactly the repeated
        // stake: 5 chips at multiplier 2 cost 10.
        data->setBet(area, data->lastBets[area]);
        updateAreaBet(area, data->lastBets[area]);
    }
    data->setGold(data->getGold() - data->getTotalBet());
    updateGold(data->getGold());
    sendSpin();
}

// A spin opens a new round: the last round's lamps and double-up number go.
void SSGooGameLayer::sendSpin()
{
    stopLampActions();
    clearLamps();
    setLabel("AtlasLabel_daxiao", "0");
    delegate->sendPlay();
    spinWaiting = true;
    // The running state disables the buttons and fails the spin check, so no second spin goes out
    // before the answer.
    setGameState(STATE_RUNNING);
}

void SSGooGameLayer::startAutoRepeat()
{
    // Every half second this spins when betting and collects when there is a win; in other states
    // the tick passes, so a running spin or double-up is left alone.
    schedule(
        [this](float) {
            int state = delegate->getData()->getState();
            if (state == STATE_BETTING)
                startSpin();
            else if (state == STATE_WIN && !collecting)
                startCollect();
        },
        0.5f, "autoRepeat");
}

void SSGooGameLayer::stopAutoRepeat() { unschedule("autoRepeat"); }

void SSGooGameLayer::onPlayRefused()
{
    // No new round is started here: chips, total and gold stay as placed, and the player can spin
    // again with the same bets.
    spinWaiting = false;
    setGameState(STATE_BETTING);
    // The spin cleared the lamps; the board waits for bets again with its idle chase.
    if (!idleOn)
        startIdleLights();
}

void SSGooGameLayer::onDoubleUpRefused()
{
    doubleUpWaiting = false;
    // The stake in the data is untouched by a refusal, so the win can still be collected or staked
    // again.
    setGameState(STATE_WIN);
}

void SSGooGameLayer::endRoundWithoutWin()
{
    spinWaiting = false;
    updateWin(0);
    // The spent chips become the last bets here, so pressing spin next repeats them.
    backToBetting();
    if (!idleOn)
        startIdleLights();
    ++roundsFinished;
}

} // namespace SSGoo
