/*
 * Turns clicks, touches and mouse moves on the roulette table into bets, and plays out the round
 * once the server has accepted them. A bet leaves the player's gold at once and is added to its
 * area in the delegate's player record; the start button has the delegate send them all and sets
 * playWaiting. That flag and the Spinning state lock the board against further bets. spin() then
 * runs a timed chain through blinkWinningAreas() and showRoundResult() to closeRoundResult(),
 * which opens betting again. Lights, markers and buttons are found by tag in the loaded layout.
 */
#include "UP/UPGameLayer.h"

#include "common/Betting/BettingPanels.h"
#include "UP/UPGameDelegate.h"
#include "UP/UPHistoryNode.h"
#include "UP/UPNumbers.h"
#include "UP/UPResultLayer.h"
#include "UP/UUpanRotateBy.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"
#include "base/EventMouse.h"
#include "base/Random.h"
#include "base/Touch.h"
#include "base/ccLog.h"
#include "common/Arcade/OnePlayerTexts.h"
#include "common/GameUI/BetBoard.h"
#include "common/PublicUI/UIWarning.h"
#include "common/TextTable.h"
#include "common/SoundPlayer.h"
#include "common/ServerValues.h"
#include "common/ToString.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <cmath>

using namespace cocos2d;

// Indexed by chip, 0 to 5, while the numbers in the file names run the other way: chip 0 uses the
// picture ending in 06, chip 5 the one ending in 01.
const char* const CHIP_FRAMES[6] = {"UUpan/baijia_btn_xschouba_06.png", "UUpan/baijia_btn_xschouba_05.png",
                                    "UUpan/baijia_btn_xschouba_04.png", "UUpan/baijia_btn_xschouba_03.png",
                                    "UUpan/baijia_btn_xschouba_02.png", "UUpan/baijia_btn_xschouba_01.png"};

namespace {

// The light and marker tags are bases to which the area number is added: area 17 has its light at
// 1017 and its marker at 3017.
constexpr int kLightTag = 1000;
constexpr int kMarkerTag = 3000;
// Chips 0 to 5 have the tags 1101 to 1106. buildBoard() lists these as plain numbers, so a change
// here must be made there too.
constexpr int kChipTag = 1101;
constexpr int kStartTag = 2000;
constexpr int kClearTag = 2001;
constexpr int kHistoryTag = 2002;
constexpr int kRulesTag = 2003;
// The wheel slides between these two places at a fixed height; the negative x of the second puts
// its position left of the table.
const Vec2 kWheelIn(190, 340);
const Vec2 kWheelOut(-114, 340);

void playEffect(const char* name)
{
    SoundPlayer::getInstance()->playEffect((std::string("Sound/UUpan/") + name + ".mp3").c_str(), false, 1.0f);
}

} // namespace

// The layer is handed out autoreleased, so the caller must add it to a parent to keep it. When
// init fails it is deleted here and the caller gets null.
UPGameLayer* UPGameLayer::create(UPGameScene* scene, UPGameDelegate* delegate)
{
    auto* layer = new UPGameLayer();
    if (layer->init(scene, delegate)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool UPGameLayer::init(UPGameScene* gameScene, UPGameDelegate* gameDelegate)
{
    if (!Layer::init())
        return false;
    // Both pointers are kept without ownership, and the delegate is used later without a null
    // check, so it must stay valid as long as the layer handles input or runs a round.
    scene = gameScene;
    delegate = gameDelegate;
    buildBoard();
    resetBoard();
    return true;
}

void UPGameLayer::buildBoard()
{
    root = CSLoader::createNode("UUpanLayer.csb");
    addChild(root);
    // Each cast gives null when the node is missing or of another type, which is why later code
    // tests these members before use.
    operatePanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_operateBut"));
    framePanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_frame"));
    betValuePanel = dynamic_cast<ui::Layout*>(root->getChildByName("Panel_betValue"));
    wheel = dynamic_cast<Sprite*>(root->getChildByName("Sprite_zhuanpan"));
    // Parked off the table's left edge, the wheel is hidden: none of it shows at the edge.
    if (wheel)
        wheel->setVisible(false);
    resultFrame = dynamic_cast<Sprite*>(root->getChildByName("Sprite_resultFrame"));
    chipLight = dynamic_cast<Sprite*>(operatePanel ? operatePanel->getChildByName("Sprite_light") : nullptr);
    // Twelve steps of 30 degrees make a full turn in 1.2 seconds. The turning goes on while the
    // light is hidden, so showing it needs no new action.
    if (chipLight)
        chipLight->runAction(RepeatForever::create(RotateBy::create(0.1f, 30)));

    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); };
    // Only the rules button works at first. The others wait for updateButtons(), which the first
    // setState() call brings once a room state has arrived.
    for (int tag : {1101, 1102, 1103, 1104, 1105, 1106, kStartTag, kClearTag, kHistoryTag, kRulesTag})
        if (ui::Button* button = getButton(tag)) {
            button->addTouchEventListener(handler);
            button->setEnabled(tag == kRulesTag);
        }

    resultLayer = UPResultLayer::create();
    if (resultLayer)
        addChild(resultLayer);
    rulesPanel = CSLoader::createNode("UUpanWanfaNode.csb");
    Node* historyAnchor = root->getChildByName("Node_history");
    rulesPanel->setPosition(historyAnchor ? historyAnchor->getPosition() : Vec2());
    rulesPanel->setVisible(false);
    addChild(rulesPanel);
    setLabel("Text_history", "");

    // A touch claimed here goes no further. Nodes drawn above the layer, such as its buttons, are
    // asked first, so a press on an enabled button does not also place a bet.
    auto* touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(touch, this);

    chipCursor = Sprite::createWithSpriteFrameName(CHIP_FRAMES[0]);
    if (chipCursor) {
        chipCursor->setScale(0.7f);
        addChild(chipCursor);
        Size size = chipCursor->getContentSize();
        if (auto* value = ui::Text::create("0", "MicrosoftYaHeiGB.ttf", 22)) {
            value->setTextColor(Color4B(0, 0, 0, 255));
            // selectChip() finds this text by its tag to write the chosen chip's value on the
            // cursor.
            value->setTag(betboard::kPointerValueTag);
            value->setPosition(Vec2(size.width / 2, size.height / 2 + 3));
            chipCursor->addChild(value, 0);
        }
        chipCursor->setVisible(false);
    }
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseMove = [this](EventMouse* event) { onMouseMove(event); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(mouse, this);

    // The list has one entry for each area even when a light is missing, so an index is always the
    // area number. A light of 40 by 60 centred at (200, 100) covers x 180 to 220 and y 70 to 130.
    // The position is taken as the light's centre and is relative to the frame panel, while
    // touches come in screen coordinates; both must share one origin and scale.
    areaRects.assign(UP_AREA_COUNT, Rect());
    for (int i = 0; i < UP_AREA_COUNT; ++i)
        if (Node* light = areaLight(i)) {
            Size s = light->getContentSize();
            Vec2 p = light->getPosition();
            areaRects[static_cast<size_t>(i)] = Rect(p.x - s.width / 2, p.y - s.height / 2, s.width, s.height);
        }
}

// Labels

void UPGameLayer::setLabel(const char* name, const std::string& text)
{
    if (auto* label = dynamic_cast<ui::Text*>(root ? root->getChildByName(name) : nullptr))
        label->setString(text);
}

// A missing label and an empty one both give an empty string.
std::string UPGameLayer::labelText(const char* name) const
{
    auto* label = dynamic_cast<ui::Text*>(root ? root->getChildByName(name) : nullptr);
    return label ? label->getString() : std::string();
}

void UPGameLayer::setRoomName(const std::string& name, float) { setLabel("Text_roomname", name); }
void UPGameLayer::updateGold(float amount) { setLabel("Text_gold", amountText(amount)); }
void UPGameLayer::updateScore(float amount) { setLabel("Text_chengji", amountText(amount)); }
void UPGameLayer::updatePlayerId(const std::string& text) { setLabel("Text_ID", toString(text)); }

// selectChip() copies the text written here onto the cursor, so the values must be shown before a
// chip is picked.
void UPGameLayer::showChipValues()
{
    for (int i = 0; i < UP_CHIP_COUNT; ++i)
        if (ui::Button* button = chipButton(i))
            if (auto* value = dynamic_cast<ui::Text*>(button->getChildByName("Text_value")))
                value->setString(amountText(delegate->getRoomInfo()->getChipValue(i)));
}

// The amount is the whole bet on the area, not the chip just added, as it replaces the old text.
void UPGameLayer::showAreaBet(int area, float amount)
{
    Node* marker = betValuePanel ? betValuePanel->getChildByTag(kMarkerTag + area) : nullptr;
    if (!marker)
        return;
    marker->setVisible(true);
    if (auto* value = dynamic_cast<ui::Text*>(marker->getChildByName("Text_value")))
        value->setString(amountText(amount));
}

bool UPGameLayer::isMarkerShown(int area) const
{
    Node* marker = betValuePanel ? betValuePanel->getChildByTag(kMarkerTag + area) : nullptr;
    return marker && marker->isVisible();
}

// Hiding a marker leaves its text in place, so this can return an earlier bet; isMarkerShown()
// tells whether it still counts.
std::string UPGameLayer::markerText(int area) const
{
    Node* marker = betValuePanel ? betValuePanel->getChildByTag(kMarkerTag + area) : nullptr;
    auto* value = marker ? dynamic_cast<ui::Text*>(marker->getChildByName("Text_value")) : nullptr;
    return value ? value->getString() : std::string();
}

// State and buttons

ui::Button* UPGameLayer::getButton(int tag) const
{
    return dynamic_cast<ui::Button*>(operatePanel ? operatePanel->getChildByTag(tag) : nullptr);
}

ui::Button* UPGameLayer::chipButton(int i) const { return getButton(kChipTag + i); }

// Going to Betting wipes the lights, markers and result from the table. Going to Spinning leaves
// them, so the player's markers stay in view while the wheel turns.
void UPGameLayer::setState(int newState)
{
    state = newState;
    if (state == Betting)
        resetBoard();
    updateButtons();
}

// Only the picture is reset. The bets, the gold and selectedChip stay as they are, and the callers
// that end a round clear those themselves.
void UPGameLayer::resetBoard()
{
    if (chipLight)
        chipLight->setVisible(false);
    if (resultFrame)
        resultFrame->setVisible(false);
    allHighlightsOff();
    hideMarkers();
    if (resultLayer) {
        resultLayer->recentre();
        resultLayer->setShown(false);
    }
}

// Must be called again after any change to state, playWaiting or gold, as the buttons do not
// follow these by themselves. Chips are judged one by one against the gold left, so a bet can
// disable the dear ones and leave the cheap ones usable.
void UPGameLayer::updateButtons()
{
    bool betting = state == Betting && !playWaiting;
    const UPPlayerInfo* player = delegate->getPlayerInfo();
    for (int i = 0; i < UP_CHIP_COUNT; ++i)
        if (ui::Button* button = chipButton(i)) {
            float value = delegate->getRoomInfo()->getChipValue(i);
            // A chip of 0 or less (or no number) would place nothing or take money back.
            button->setEnabled(betting && value > 0 && betboard::chipAffordable(player->getGold(), value));
        }
    for (int tag : {kStartTag, kClearTag})
        if (ui::Button* button = getButton(tag))
            button->setEnabled(betting);
    if (ui::Button* history = getButton(kHistoryTag))
        history->setEnabled(true);
}

// The index goes straight into CHIP_FRAMES and must be 0 to 5; NO_CHIP is 6 and must not be
// passed.
void UPGameLayer::selectChip(int index, Node* button)
{
    selectedChip = index;
    betboard::placeChipLight(chipLight, button);
    if (!chipCursor)
        return;
    chipCursor->setSpriteFrame(CHIP_FRAMES[index]);
    auto* value = dynamic_cast<ui::Text*>(chipCursor->getChildByTag(betboard::kPointerValueTag));
    auto* buttonValue = button ? dynamic_cast<ui::Text*>(button->getChildByName("Text_value")) : nullptr;
    if (value && buttonValue)
        value->setString(buttonValue->getString());
}

// Areas

Node* UPGameLayer::areaLight(int area) const { return framePanel ? framePanel->getChildByTag(kLightTag + area) : nullptr; }

bool UPGameLayer::isAreaLit(int area) const
{
    Node* light = areaLight(area);
    return light && light->isVisible();
}

void UPGameLayer::setAreaHighlight(int area, bool on)
{
    if (Node* light = areaLight(area)) {
        light->setVisible(on);
        light->setScaleY(1.0f);
    }
}

// This only switches lights on. Whoever calls it must have put out the old ones first.
void UPGameLayer::highlightCoveredNumbers(int area)
{
    for (int number : numbersCoveredBy(area))
        setAreaHighlight(number, true);
}

void UPGameLayer::allHighlightsOff()
{
    for (int i = 0; i < UP_AREA_COUNT; ++i)
        setAreaHighlight(i, false);
}

void UPGameLayer::hideMarkers()
{
    for (int i = 0; i < UP_AREA_COUNT; ++i)
        if (Node* marker = betValuePanel ? betValuePanel->getChildByTag(kMarkerTag + i) : nullptr)
            marker->setVisible(false);
}

int UPGameLayer::getAreaAt(const Vec2& point) const { return betboard::areaAt(areaRects, point); }

// Returns 0 when the chip fits, else the code for showBetWarning(): 3 for too little gold, 2 for
// the total limit, 1 for the area limit, tested in that order. Reaching a limit exactly is
// allowed: with an area limit of 100 and 80 already bet, a chip of 20 passes and one of 50 gives
// 1. Gold is compared with the chip alone because earlier bets have already been taken from it.
int UPGameLayer::checkBet(int area, float chip) const
{
    const UPPlayerInfo* player = delegate->getPlayerInfo();
    const UPRoomInfo* room = delegate->getRoomInfo();
    if (chip > player->getGold())
        return 3;
    if (player->getTotalBet() + chip > room->getTotalLimit())
        return 2;
    if (player->getBet(area) + chip > room->getAreaLimit())
        return 1;
    return 0;
}

// Code 4 does not come from checkBet(); the start button uses it when nothing has been bet.
void UPGameLayer::showBetWarning(int code)
{
    std::string text = code == 4 ? noBetText() : betRefusalText(code);
    if (!text.empty())
        UIWarning::create(text, this, nullptr);
}

// Sets the light of every area afresh, so what an earlier hover lit goes out. Returns whether the
// point lies in at least one area.
bool UPGameLayer::hoverAt(const Vec2& point)
{
    bool over = false;
    for (int i = 0; i < UP_AREA_COUNT; ++i) {
        if (areaRects[static_cast<size_t>(i)].containsPoint(point)) {
            setAreaHighlight(i, true);
            // Numbers 0 to 36 come first in the loop, so their lights are already settled when an
            // outside area lights the numbers it covers. In the reverse order the loop would put
            // them out again.
            if (i > 36)
                highlightCoveredNumbers(i);
            over = true;
        } else {
            setAreaHighlight(i, false);
        }
    }
    return over;
}

// Input

void UPGameLayer::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* node = dynamic_cast<Node*>(sender);
    // Only a release on the button counts; dragging off it ends as a cancel and does nothing.
    if (type != ui::Widget::TouchEventType::ENDED || !node)
        return;
    int tag = node->getTag();
    UPPlayerInfo* player = delegate->getPlayerInfo();
    if (tag >= kChipTag && tag < kChipTag + UP_CHIP_COUNT) {
        selectChip(tag - kChipTag, node);
        if (resultFrame)
            resultFrame->setVisible(false);
    } else if (tag == kStartTag) {
        if (boardLocked())
            return; // one play at a time
        if (player->getTotalBet() > 0) {
            // The waiting flag is set only after a successful send. Set earlier, a play that was
            // never sent would lock the board with no reply to unlock it.
            if (!delegate->sendPlay()) {
                // The table stays as it is: the player may clear or change the bets.
                UIWarning::create(TextTable::getInstance()->getString("SSGoo_Wrong_5"), this, nullptr);
                return;
            }
            playWaiting = true;
            updateButtons();
            // Nothing is hovered while the board waits and spins.
            allHighlightsOff();
            betboard::showPointerChip(chipCursor, false, Vec2());
        } else {
            showBetWarning(4);
        }
    } else if (tag == kClearTag) {
        if (boardLocked())
            return;
        playEffect("reloadchips");
        // The label is updated after this call, so it shows the gold that clearing the bets leaves
        // in the record.
        player->clearBets();
        updateGold(static_cast<float>(player->getGold()));
        allHighlightsOff();
        hideMarkers();
        updateButtons();
    } else if (tag == kHistoryTag) {
        // The history and rules panels stand at the same anchor, so opening one closes the other.
        rulesPanel->setVisible(false);
        if (historyPanel)
            historyPanel->setVisible(!historyPanel->isVisible());
    } else if (tag == kRulesTag) {
        if (historyPanel)
            historyPanel->setVisible(false);
        rulesPanel->setVisible(!rulesPanel->isVisible());
    }
}

// Refusing the touch means its move and end are not delivered either, so a finger put down on a
// locked board cannot place a bet if the board unlocks before it lifts.
bool UPGameLayer::onTouchBegan(Touch* touch, Event*)
{
    if (boardLocked())
        return false;
    if (resultFrame)
        resultFrame->setVisible(false);
    if (selectedChip != NO_CHIP)
        hoverAt(touch->getLocation());
    return true;
}

void UPGameLayer::onTouchMoved(Touch* touch, Event*)
{
    // Tested again because the board can lock while a finger is down.
    if (boardLocked() || selectedChip == NO_CHIP)
        return;
    hoverAt(touch->getLocation());
}

// The bet goes to the area under the finger when it lifts, not where the touch began, so the
// player can slide to another area before letting go.
void UPGameLayer::onTouchEnded(Touch* touch, Event*)
{
    if (boardLocked() || selectedChip == NO_CHIP)
        return;
    int area = getAreaAt(touch->getLocation());
    if (area >= 0 && area < UP_AREA_COUNT) {
        UPPlayerInfo* player = delegate->getPlayerInfo();
        float chip = delegate->getRoomInfo()->getChipValue(selectedChip);
        int code = chip > 0 ? checkBet(area, chip) : 0;
        // Written as a negation so that a value that is not a number is caught as well as 0 and
        // below; a plain test for 0 or less would let it through.
        if (!(chip > 0)) {
            log("roulette: chip %d has no value, no bet placed", selectedChip);
        } else if (code != 0) {
            showBetWarning(code);
        } else {
            // Gold and bet move together so that no money appears or is lost: with 500 gold and 20
            // on the area, a chip of 50 leaves 450 gold and 70 on the area.
            player->setGold(player->getGold() - chip);
            updateGold(static_cast<float>(player->getGold()));
            player->setBet(area, player->getBet(area) + chip);
            showAreaBet(area, player->getBet(area));
            playEffect("sx_xiazhu");
        }
        updateButtons();
    }
    allHighlightsOff();
}

void UPGameLayer::onMouseMove(EventMouse* event)
{
    if (boardLocked() || !event)
        return;
    Vec2 point(event->getCursorX(), event->getCursorY());
    // Without a chosen chip hoverAt() is not called at all, so no area lights up and the chip
    // cursor is told to stay hidden.
    bool over = selectedChip != NO_CHIP && hoverAt(point);
    betboard::showPointerChip(chipCursor, over, point);
}

// History

void UPGameLayer::createHistory()
{
    if (historyPanel) // a panel of an earlier room state goes, so none is left open for good
        historyPanel->removeFromParent();
    historyPanel = UPHistoryNode::create();
    if (!historyPanel)
        return;
    addChild(historyPanel);
    Node* anchor = root->getChildByName("Node_history");
    historyPanel->setPosition(anchor ? anchor->getPosition() : Vec2());
    historyPanel->setVisible(false);
    // The room state gives only how many entries to show; the numbers are drawn at random from 0
    // to 36, both included. The limit is set before the first one is added.
    int count = delegate->getRoomInfo()->getHistoryCount();
    historyPanel->setLimit(count);
    for (int i = 0; i < count; ++i) {
        int number = random(0, 36);
        historyPanel->addNumber(number);
        recordRecentNumber(number);
    }
    // The line is drawn once for the whole history, not once a number.
    showRecentNumbers();
}

void UPGameLayer::pushRecentNumber(int number)
{
    recordRecentNumber(number);
    showRecentNumbers();
}

// New numbers go in at the back and the oldest leave at the front, so after twelve numbers the
// first two are gone. Drawing is left to the caller.
void UPGameLayer::recordRecentNumber(int number)
{
    recentNumbers.push_back(number);
    while (recentNumbers.size() > static_cast<size_t>(kRecentNumbers))
        recentNumbers.pop_front();
}

// Writes the numbers oldest first, as in "5,0,32".
void UPGameLayer::showRecentNumbers()
{
    std::string line;
    for (int n : recentNumbers) {
        if (!line.empty())
            line += ",";
        line += std::to_string(n);
    }
    setLabel("Text_history", line);
}

// Spin and result

Node* UPGameLayer::getRing() const { return wheel ? wheel->getChildByName("Sprite_shuzipan") : nullptr; }

// Expects the result to be in the room record already. Clearing playWaiting does not open the
// board, because the Spinning state set next keeps it locked.
void UPGameLayer::spin()
{
    playEffect("spinwheel");
    playWaiting = false;
    setState(Spinning);
    // Kept in a member because the blinking, the result and the history use it seconds later, when
    // the timed steps run.
    spinNumber = delegate->getRoomInfo()->resultClasses[0];
    Node* ring = getRing();
    if (!wheel || !ring)
        return;
    // The ring keeps its angle from the previous spin, so the plan has to start from its present
    // rotation.
    UPSpinPlan plan = planSpin(ring->getRotation(), spinNumber);
    wheel->stopAllActions();
    wheel->setVisible(true);
    // The ring starts turning as the wheel slides in. With a plan of 5 seconds the ring stops at
    // 5, the wheel leaves at 8 and is hidden at 9, when the areas blink; the result follows at 12.
    // The two extra seconds in the delay, with the one spent sliding in, keep the stopped wheel in
    // view for 3 seconds.
    wheel->runAction(Sequence::create(MoveTo::create(1.0f, kWheelIn), DelayTime::create(plan.seconds + 2.0f),
                                      MoveTo::create(1.0f, kWheelOut), Hide::create(), CallFunc::create([this] { blinkWinningAreas(); }),
                                      DelayTime::create(3.0f), CallFunc::create([this] { showRoundResult(); }), nullptr));
    ring->runAction(UUpanRotateBy::create(plan.seconds, plan.delta));
}

void UPGameLayer::blinkWinningAreas()
{
    for (int area : winningAreas(spinNumber))
        blinkArea(area);
}

void UPGameLayer::blinkArea(int area) { betboard::blinkThreeTimes(areaLight(area)); }

void UPGameLayer::showResultFrame(int number)
{
    Node* light = areaLight(number);
    // Zero gets no frame, nor does a number whose light is missing; a frame shown before is left
    // as it is.
    if (number == 0 || !resultFrame || !light)
        return;
    resultFrame->setPosition(light->getPosition());
    resultFrame->setVisible(true);
}

// The win and the total bet must be read here, before closeRoundResult() resets the round.
void UPGameLayer::showRoundResult()
{
    const UPPlayerInfo* player = delegate->getPlayerInfo();
    if (resultLayer) {
        resultLayer->setShown(true);
        resultLayer->setResult({spinNumber, static_cast<float>(player->getWinAmount()), static_cast<float>(player->getTotalBet())});
    }
    if (historyPanel)
        historyPanel->addNumber(spinNumber);
    pushRecentNumber(spinNumber);
    showResultFrame(spinNumber);
    double seconds = delegate->getRoomInfo()->getResultTime();
    // This runs on the layer rather than the wheel, so stopping the wheel's actions does not
    // cancel the closing of the round.
    runAction(Sequence::create(DelayTime::create(static_cast<float>(seconds)), CallFunc::create([this] { closeRoundResult(); }), nullptr));
    updateScore(static_cast<float>(player->getScore()));
    updateGold(static_cast<float>(player->getGold()));
    // A win amount of exactly 0 plays the winning sound.
    playEffect(player->getWinAmount() >= 0 ? "wonchips" : "losschips");
}

// The frame is put back last because setState(Betting) hides it through resetBoard(). It then
// marks the last number until the player touches the table or picks a chip, and a chip has to be
// picked anew for the next round.
void UPGameLayer::closeRoundResult()
{
    if (resultLayer)
        resultLayer->setShown(false);
    setState(Betting);
    selectedChip = NO_CHIP;
    delegate->resetRound();
    showResultFrame(spinNumber);
}

// The markers, the bets and the gold already taken for them stay, so the same play can be sent
// again or cleared.
void UPGameLayer::onPlayRefused()
{
    playWaiting = false;
    updateButtons();
}

void UPGameLayer::closeRoundAtOnce()
{
    const UPPlayerInfo* player = delegate->getPlayerInfo();
    // Must come before setState(), whose button update would otherwise still see a waiting play
    // and leave the chips disabled. The number goes into neither the history nor the recent line.
    playWaiting = false;
    updateScore(static_cast<float>(player->getScore()));
    updateGold(static_cast<float>(player->getGold()));
    setState(Betting);
    selectedChip = NO_CHIP;
    delegate->resetRound();
}
