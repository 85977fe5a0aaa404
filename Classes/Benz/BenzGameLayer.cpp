/*
 * Runs the Benz board: placing bets by touch, sending them, and driving the car round the track to
 * the result. A touch released on an area is checked and booked in the delegate's data, and the
 * labels are refreshed from there. Start locks the board and sends the bets. startRun then begins
 * a chain in which moveCarStep calls itself after every move until the target cell is reached.
 * resetRound clears the table and unlocks the board; roundActive stays set from startRun until
 * then, while running ends with the last step.
 */
#include "Benz/BenzGameLayer.h"

#include "Benz/BenzGameScene.h"
#include "Benz/BenzHistory.h"
#include "Benz/UI/BenzNodes.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"
#include "base/EventMouse.h"
#include "base/Random.h"
#include "base/Touch.h"
#include "base/ccLog.h"
#include "common/GameUI/FrameAnimation.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "common/ToString.h"
#include "common/Wheel/PixelHit.h"
#include "common/Wheel/WheelBets.h"
#include "common/Wheel/WheelHistory.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

#include <cstdlib>

using namespace cocos2d;

namespace Benz {

namespace {
const char* kClickSound = "Sound/benz/Benz_Button_btn_click.mp3";
const char* kRunSound = "Sound/benz/Benz_run.mp3";
const char* kStopSound = "Sound/benz/Benz_stop.mp3";
constexpr size_t kMostLabelBytes = 64; // server texts shown on the board
constexpr float kChipFlight = 0.3f;

std::string shownText(const std::string& server) { return cutUtf8(validUtf8(server), kMostLabelBytes); }
std::string numbered(const char* format, int n) { return formatCut(64, format, n); }
void setText(ui::Text* label, const std::string& text)
{
    if (label)
        label->setString(text);
}
} // namespace

BenzGameLayer* BenzGameLayer::create(BenzGameScene* scene, Delegate* delegate)
{
    auto* board = new BenzGameLayer();
    // Autorelease comes only after both steps succeed; on failure the object is still owned here
    // and is deleted directly.
    if (board->Layer::init() && board->initBoard(scene, delegate)) {
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}

// The listener is registered only while hovering is enabled, so it is removed just in that case;
// the release matches the retain in initUI.
BenzGameLayer::~BenzGameLayer()
{
    if (mouseListener) {
        if (hoverEnabled)
            _eventDispatcher->removeEventListener(mouseListener);
        mouseListener->release();
    }
}

bool BenzGameLayer::initBoard(BenzGameScene* owner, Delegate* gameDelegate)
{
    scene = owner;
    delegate = gameDelegate;
    // The nodes have to be looked up before the state is set, and the delegate stored before both,
    // because initState reads the bets from it for the area labels.
    initUI();
    initState();
    startFrameAnimation();
    setIdleLights(true);
    return true;
}

// Looks up the layout's nodes by name once and keeps the pointers. A node that is absent or of
// another type leaves a null pointer, which is why later methods test before use.
void BenzGameLayer::initUI()
{
    root = CSLoader::createNode("BenzGameLayer.csb");
    addChild(root);
    infoNode = findNode(root, "Node_xinxi");
    infoBackground = findNode(root, "Node_bgxinxi");
    betsNode = findNode(root, "Node_bets");
    areaLabelsNode = findNode(root, "Node_betgold");
    decorationCars = findNode(root, "Node_bgcar");
    buttonsNode = findNode(root, "Node_buttons");
    startButton = dynamic_cast<ui::Button*>(findNode(buttonsNode, "Button_start"));
    if (startButton)
        startButton->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onStartTouched(sender, type); });
    chips.attach(buttonsNode, nullptr);
    cellsNode = findNode(root, "Node_carPos");
    lampNode = findNode(root, "Node_light");
    flash = dynamic_cast<Sprite*>(findNode(lampNode, "Sprite_flash"));
    flash2 = dynamic_cast<Sprite*>(findNode(lampNode, "Sprite_flash2"));
    touchNode = findNode(root, "Node_touch");
    frameNode = findNode(root, "Node_frame");
    for (int area = 1; area <= kAreas; ++area) {
        // Areas count from 1, while areaMasks, areaFrames and chipPlaces are filled in the same
        // order from index 0. The mask stays hidden; its pixels decide whether a touch is on the
        // area.
        Sprite* shape = Sprite::create(BENZ_AREA_IMAGES[area]);
        if (shape) {
            // Without its picture the mask is a stand-in of the default size, smaller than the
            // area the board draws: it takes the drawn area's size, so every point of the area a
            // player sees takes the bet.
            if (shape->isPlaceholder())
                if (Node* drawn = findNode(root, numbered("Sprite_area%02d", area)))
                    shape->setContentSize(drawn->getContentSize());
            shape->setVisible(false);
            // onTouchEnded reads the area number back from this tag.
            shape->setTag(area);
            if (Node* anchor = findNode(touchNode, numbered("Sprite_touch%02d", area)))
                shape->setPosition(anchor->getPosition());
            if (touchNode)
                touchNode->addChild(shape);
        }
        // Added even when null, so that the entry for an area stays at index area - 1.
        areaMasks.push_back(shape);
        auto* highlight = dynamic_cast<Sprite*>(findNode(frameNode, numbered("Sprite_frame%02d", area)));
        if (highlight) {
            highlight->setVisible(false);
            highlight->setTag(area);
        }
        areaFrames.push_back(highlight);
        chipPlaces.push_back(findNode(findNode(root, numbered("Sprite_area%02d", area)), "Node_chips"));
    }
    history = createBenzHistory();
    if (history)
        addChild(history);
    car = BenzCar::create();
    if (car) {
        // Without its picture the car is an opaque stand-in the size of an emblem: it runs under the
        // track's emblems then (above the background), so the emblem it stops on stays readable.
        Sprite* picture = car->getSprite();
        if (picture && picture->isPlaceholder() && root) {
            if (Node* background = findNode(root, "Panel_bg"))
                background->setLocalZOrder(-2);
            // Lower orders are drawn first: the background at -2, then the car at -1, then the
            // nodes at 0 and above.
            root->addChild(car, -1);
        } else {
            addChild(car);
        }
    }
    mouseListener = EventListenerMouse::create();
    // An extra reference of its own, because setHoverEnabled takes the listener out of the
    // dispatcher, which drops the dispatcher's reference, and registers it again later.
    mouseListener->retain();
    mouseListener->onMouseMove = [this](EventMouse* event) { onMouseMove(event); };
    setHoverEnabled(true);
}

void BenzGameLayer::initState()
{
    for (int cell = 0; cell < kCells; ++cell) {
        if (Sprite* l = lamp(cell)) {
            // The callback at the end of flashLamp uses this tag to find the busy flag to clear.
            l->setTag(cell);
            // Lamps are dark through opacity, not visibility, since flashLamp fades them in and
            // out.
            l->setOpacity(0);
        }
        lampBusy[cell] = false;
    }
    idleIndex = 0;
    chips.choose(wheel::ChipCheckBoxes::kNone);
    if (startButton)
        startButton->setEnabled(false);
    touchAllowed = true;
    runSoundPlayed = stopSoundPlayed = false;
    setText(dynamic_cast<ui::Text*>(findNode(infoNode, "Text_roominfo")), "");
    // The chips stay locked until setChipsEnabled is called with true.
    setChipsEnabled(false);
    refreshAreaBets();
    for (Sprite* f : {flash, flash2})
        if (f)
            f->setVisible(false);
}

void BenzGameLayer::startFrameAnimation()
{
    auto* sprite = dynamic_cast<Sprite*>(findNode(infoBackground, "Sprite_frame"));
    if (sprite)
        sprite->runAction(Animate::create(createFrameAnimation("Benz/benchi_xs_gerenkuang_%02d.png", 1, 3, true, 0.5f, -1)));
}

void BenzGameLayer::onEnter()
{
    Layer::onEnter();
    auto* touch = EventListenerTouchOneByOne::create();
    // Swallowing affects only touches that onTouchBegan claims, those on an area's mask; others
    // pass on to the nodes below.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touch->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(touch, this);
}

std::string BenzGameLayer::labelText(const char* name) const
{
    auto* label = dynamic_cast<ui::Text*>(findNode(infoNode, name));
    // The marker tells an absent label from one with empty text.
    return label ? label->getString() : std::string("<missing>");
}

std::string BenzGameLayer::areaLabelText(int area) const
{
    auto* label = dynamic_cast<ui::TextBMFont*>(findNode(areaLabelsNode, numbered("BitmapFontLabel_gold%02d", area)));
    if (!label)
        return "<missing>";
    // A hidden label reads as empty, matching setAreaBetLabel, which hides it for a zero bet and
    // leaves the old text in it.
    return label->isVisible() ? label->getString() : std::string();
}

void BenzGameLayer::setUserIdLabel(const std::string& text) { setText(dynamic_cast<ui::Text*>(findNode(infoNode, "Text_id")), shownText(text)); }
void BenzGameLayer::setGoldLabel(double gold) { setText(dynamic_cast<ui::Text*>(findNode(infoNode, "Text_jinbi")), fixedAmountText(gold)); }
void BenzGameLayer::setScoreLabel(float score)
{
    setText(dynamic_cast<ui::Text*>(findNode(infoNode, "Text_chengji")), amountText(static_cast<double>(score)));
}
void BenzGameLayer::setBetLabel(float bet) { setText(dynamic_cast<ui::Text*>(findNode(infoNode, "Text_touzhu")), amountText(static_cast<double>(bet))); }
void BenzGameLayer::setChipValue(int chip, float value) { chips.setValue(chip, value); }
void BenzGameLayer::setChipsEnabled(bool on) { chips.setEnabled(on); }

void BenzGameLayer::setRoomInfo(const std::string& room, float rate, float totalLimit, float areaLimit)
{
    setText(dynamic_cast<ui::Text*>(findNode(infoNode, "Text_roominfo")), shownText(room));
    setText(dynamic_cast<ui::Text*>(findNode(infoNode, "Text_totallimit")), amountText(static_cast<double>(totalLimit)));
    setText(dynamic_cast<ui::Text*>(findNode(infoNode, "Text_arealimit")), amountText(static_cast<double>(areaLimit)));
    setText(dynamic_cast<ui::Text*>(findNode(infoNode, "Text_choushui")), std::to_string(wholePercent(rate)) + "%");
}

void BenzGameLayer::setAreaBetLabel(int area, float value)
{
    auto* label = dynamic_cast<ui::TextBMFont*>(findNode(areaLabelsNode, numbered("BitmapFontLabel_gold%02d", area)));
    if (!label)
        return;
    // A small tolerance treats float rounding residue as no bet.
    const bool nothing = value > -0.001f && value < 0.001f;
    label->setVisible(!nothing);
    if (!nothing)
        label->setString(amountText(static_cast<double>(value)));
}

void BenzGameLayer::refreshAreaBets()
{
    // Without a delegate the bets count as 0, which hides the labels.
    for (int area = 1; area <= kAreas; ++area)
        setAreaBetLabel(area, delegate ? delegate->getData().getBet(area) : 0.0f);
}

void BenzGameLayer::setHistoryCount(int count)
{
    if (!history)
        return;
    history->seedRandom(count);
    // A run under way keeps the car: it is placed once the round is over.
    if (roundActive)
        placementPending = true;
    else
        placeCar(history->getLastResult());
}

void BenzGameLayer::addHistoryResult(int result)
{
    if (history)
        history->addResult(result);
}

Node* BenzGameLayer::cellNode(int cell) const { return findNode(cellsNode, numbered("Node_pos_%d", cell)); }
Sprite* BenzGameLayer::lamp(int cell) const { return dynamic_cast<Sprite*>(findNode(lampNode, numbered("Sprite_light%d", cell))); }

Vec2 BenzGameLayer::cellPosition(int cell) const
{
    Node* node = cellNode(cell);
    return node ? node->getPosition() : Vec2::ZERO;
}

// Only sides 1 and 3 are curved, so any side other than 1 means the left centre.
Vec2 BenzGameLayer::curveCentre(int side) const
{
    Node* centre = findNode(cellsNode, side == 1 ? "Node_xinPosRight" : "Node_xinPosLeft");
    return centre ? centre->getPosition() : Vec2::ZERO;
}

// Turns the car for the cell it stands on. The car must exist and already be in position, because
// on a curve the angle is taken from its place relative to the centre. On the straight sides it is
// a fixed angle: side 0 gives 0 degrees, side 2 gives 180.
void BenzGameLayer::headCar(int cell)
{
    const int side = cellSide(cell);
    if (side == 1 || side == 3)
        car->setRotation(headingTo(car->getPosition(), curveCentre(side)) + 180.0f);
    else
        car->setRotation(static_cast<float>(side * 90));
}

void BenzGameLayer::placeCar(int result)
{
    lastResult = result;
    // The random number from 0 to 3 picks among the cells for the result. Both cells are set
    // alike, so a later resetRound doesn't move the starting point.
    targetCell = currentCell = resultCell(result, random(0, 3));
    if (!car)
        return;
    car->setPosition(cellPosition(currentCell));
    headCar(currentCell);
}

// Starts the car towards a cell of the result and returns the computed length of the run in
// seconds. The target and the step counts must be set before moveCarStep, which reads them at
// once. An unknown result is only logged here; at the end of the run it makes no area blink.
float BenzGameLayer::startRun(int result)
{
    if (result < 1 || result > 8)
        log("Benz result %d names no area: the car runs to the first area's cells and nothing is won", result);
    lastResult = result;
    stepsDone = 0;
    targetCell = resultCell(result, random(0, 3));
    // Counted from currentCell, which keeps the starting cell during the whole run; the progress
    // is in stepsDone.
    totalSteps = runSteps(currentCell, targetCell);
    rampSteps = random(12, 14);
    const float seconds = runSeconds(totalSteps, rampSteps);
    running = true;
    // From here setHistoryCount postpones placing the car and unlockBets does nothing, until
    // resetRound.
    roundActive = true;
    moveCarStep();
    setCarLamps(false);
    setIdleLights(false);
    setHoverEnabled(false);
    setTouchAllowed(false);
    playRunSound(1);
    SoundPlayer::getInstance()->pauseMusic();
    return seconds;
}

// Makes one move and lets its end trigger the next. stepsDone counts the moves already started, so
// with totalSteps 3 the first three calls move the car and the fourth, made after the third move
// has finished, ends the run.
void BenzGameLayer::moveCarStep()
{
    int next = currentCell + stepsDone + 1;
    // Started on cell 5 with three moves done, the next cell is 5 + 3 + 1 = 9. Kept as a loop
    // because a run may pass the last cell more than once.
    while (next > kCells - 1)
        next -= kCells;
    const Vec2 point = cellPosition(next);
    const int side = cellSide(next);
    if (stepsDone == totalSteps) {
        running = false;
        showWinFlash(targetCell);
        // An out-of-range result has no area frame to blink.
        if (lastResult >= 1 && lastResult <= 8)
            blinkAreaFrame(lastResult);
        return;
    }
    if (!car)
        return;
    // The stopping sound belongs to the slow end: with 60 steps and a ramp of 12 it starts once 49
    // moves are done and 11 are left. Later calls are ignored by playRunSound.
    if (totalSteps - stepsDone < rampSteps)
        playRunSound(2);
    const float seconds = moveSeconds(stepsDone, totalSteps, rampSteps);
    FiniteTimeAction* move = nullptr;
    if (side == 1 || side == 3) {
        // On a curve the action gets the centre and the same 180 degrees that headCar adds; on a
        // straight the rotation is set once per move.
        move = MoveToCirclePoint::create(seconds, point, curveCentre(side), 180.0f);
    } else {
        move = MoveTo::create(seconds, point);
        car->setRotation(static_cast<float>(side * 90));
    }
    car->runAction(Sequence::create(move, CallFunc::create([this] { moveCarStep(); })));
    // Raising the counter after runAction is fine, as the callback runs in a later update of the
    // actions, not inside this call.
    stepsDone += 1;
    flashLamp(next);
}

// Fades a lamp in, holds it and fades it out in 0.8 seconds. A lamp still flashing is left alone,
// so the car or the idle pattern reaching it again doesn't restart the fade. The range test also
// guards the index into lampBusy.
void BenzGameLayer::flashLamp(int cell)
{
    Sprite* light = lamp(cell);
    if (!light || cell < 0 || cell >= kCells || lampBusy[cell])
        return;
    lampBusy[cell] = true;
    light->stopAllActions();
    light->runAction(Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.2f), FadeOut::create(0.5f),
                                      CallFuncN::create([this](Node* node) {
                                          if (node->getTag() >= 0 && node->getTag() < kCells)
                                              lampBusy[node->getTag()] = false;
                                      })));
}

void BenzGameLayer::setIdleLights(bool on)
{
    // The one-second interval is longer than a flash of 0.8 seconds, so a lamp is dark again
    // before the next tick.
    if (on)
        schedule(CC_SCHEDULE_SELECTOR(BenzGameLayer::onIdleTick), 1.0f);
    else
        unschedule(CC_SCHEDULE_SELECTOR(BenzGameLayer::onIdleTick));
}

void BenzGameLayer::onIdleTick(float)
{
    // Wraps to 0 after the last cell.
    idleIndex = (idleIndex + 1) % kCells;
    for (int cell : idleLamps(idleIndex))
        flashLamp(cell);
}

void BenzGameLayer::showWinFlash(int cell)
{
    log("endindex%d", cell);
    Sprite* over = lamp(cell);
    // Falls back to the position of the track cell if the lamp is absent.
    const Vec2 at = over ? over->getPosition() : cellPosition(cell);
    // Builds a new action on every call, because the two sprites can't share one running action
    // object.
    auto hide = [] { return CallFuncN::create([](Node* node) { node->setVisible(false); }); };
    if (flash) {
        // Also cancels the hiding step of an earlier flash, which could otherwise blank this one
        // too soon.
        flash->stopAllActions();
        flash->setPosition(at);
        flash->setVisible(true);
        // Three full turns in three seconds, then hidden.
        flash->runAction(Sequence::create(RotateBy::create(3.0f, 1080.0f), hide()));
    }
    if (flash2) {
        flash2->stopAllActions();
        flash2->setPosition(at);
        flash2->setVisible(true);
        auto* spin = RotateBy::create(3.0f, 1080.0f);
        // Spins while shrinking to 0.3 and growing to 0.8; the two halves of 1.5 seconds match the
        // length of the spin.
        flash2->runAction(Spawn::create(spin->clone(), Sequence::create(ScaleTo::create(1.5f, 0.3f), ScaleTo::create(1.5f, 0.8f), hide())));
    }
}

void BenzGameLayer::blinkAreaFrame(int area)
{
    Sprite* highlight = frame(area);
    if (!highlight)
        return;
    highlight->setVisible(true);
    highlight->stopAllActions();
    // One second per blink, four times over; the frame is left hidden after four seconds.
    auto* once = Sequence::create(Show::create(), DelayTime::create(0.5f), Hide::create(), DelayTime::create(0.5f));
    highlight->runAction(Repeat::create(once, 4));
}

void BenzGameLayer::setCarLamps(bool on)
{
    for (int i = 1; i <= 4; ++i) {
        Node* decoration = findNode(decorationCars, numbered("Node_car%d", i));
        for (const char* name : {"Sprite_light1", "Sprite_light2"})
            if (Node* light = findNode(decoration, name))
                light->setVisible(on);
    }
}

void BenzGameLayer::playRunSound(int phase)
{
    // A reference, so that setting it below marks the chosen sound as played. moveCarStep asks for
    // the stop sound on every slow step, and this flag lets it start once per round; resetRound
    // clears both.
    bool& played = phase == 1 ? runSoundPlayed : stopSoundPlayed;
    if (played)
        return;
    played = true;
    SoundPlayer::getInstance()->playEffect(phase == 1 ? kRunSound : kStopSound, false, 1.0f);
}

void BenzGameLayer::setHoverEnabled(bool on)
{
    // Leaving when the state is unchanged prevents registering the listener twice.
    if (hoverEnabled == on || !mouseListener)
        return;
    hoverEnabled = on;
    if (on)
        _eventDispatcher->addEventListenerWithSceneGraphPriority(mouseListener, this);
    else
        _eventDispatcher->removeEventListener(mouseListener);
}

// Readies the board for the next round. It resets only the bet label, the chips and the run state;
// the booked bets in the data and the area labels stay untouched.
void BenzGameLayer::resetRound()
{
    for (BenzBet* bet : flownChips)
        bet->removeFromParent();
    // The list holds plain pointers that may be dangling once the chips have left their parent, so
    // it is emptied right after.
    flownChips.clear();
    setCarLamps(true);
    setBetLabel(0);
    setTouchAllowed(true);
    runSoundPlayed = stopSoundPlayed = false;
    stepsDone = 0;
    // The next run starts where the car stopped. This must precede the postponed placement below,
    // which may choose another cell.
    currentCell = targetCell;
    roundActive = false;
    if (placementPending && history) {
        placementPending = false;
        placeCar(history->getLastResult());
    }
}

void BenzGameLayer::unlockBets()
{
    // During a round the lock stays on; resetRound lifts it.
    if (!roundActive)
        touchAllowed = true;
}

bool BenzGameLayer::maskHit(const Sprite* shape, const Vec2& point) const
{
    const Node* parent = shape ? shape->getParent() : nullptr;
    // Touch points are in world coordinates, so they are converted to the space of the mask's
    // parent, in which the mask's position is given.
    return wheel::isPixelHit(shape, parent ? parent->convertToNodeSpace(point) : point);
}

bool BenzGameLayer::onTouchBegan(Touch* touch, Event*)
{
    // Claiming the touch on an area is what makes the dispatcher deliver onTouchEnded for it.
    for (Sprite* shape : areaMasks)
        if (maskHit(shape, touch->getLocation()))
            return true;
    return false;
}

// Places the selected chip on the area under the release point. Where the finger went down doesn't
// matter as long as it was on some area. Without a selected chip nothing happens; with one, the
// click sounds even while bets are locked. A refused bet shows its reason and changes nothing.
void BenzGameLayer::onTouchEnded(Touch* touch, Event*)
{
    const Vec2 at = touch->getLocation();
    for (Sprite* shape : areaMasks) {
        if (!maskHit(shape, at))
            continue;
        shape->setVisible(false);
        const int area = shape->getTag();
        const int chip = chips.selected();
        if (chip == wheel::ChipCheckBoxes::kNone)
            continue;
        SoundPlayer::getInstance()->playEffect(kClickSound, false, 1.0f);
        if (!touchAllowed || !delegate)
            continue;
        BenzData& data = delegate->getData();
        const int refusal = data.canBet(chip, area);
        if (refusal != 0) {
            if (scene)
                scene->showWarning(TextTable::getInstance()->getString(wheel::betRefusalKey(refusal)));
            continue;
        }
        ui::CheckBox* box = chips.box(chip);
        const Vec2 from = box && buttonsNode ? buttonsNode->convertToWorldSpace(box->getPosition()) : Vec2::ZERO;
        // Chip indexes start at 0 and pictures at 1: chip 2 flies as picture 3, and flyChip
        // subtracts 1 again to read its value.
        flyChip(chip + 1, from, area);
        if (startButton)
            startButton->setEnabled(true);
        // Booked before the labels below are refreshed, since they read the new totals and gold
        // from the data.
        data.addBet(chip, area);
        setBetLabel(data.getTotalBet());
        refreshAreaBets();
        setGoldLabel(data.getGold());
    }
}

void BenzGameLayer::flyChip(int picture, const Vec2& from, int area)
{
    BenzBet* bet = BenzBet::create(picture);
    // Affects only the display: the caller books the bet even if no chip can be shown.
    if (!bet || !betsNode)
        return;
    bet->setValue(delegate ? delegate->getData().getChipValue(picture - 1) : 0.0f);
    bet->setPosition(from);
    betsNode->addChild(bet);
    // Remembered so that resetRound can take the chip off the table; the node itself is owned by
    // betsNode.
    flownChips.push_back(bet);
    bet->runAction(MoveTo::create(kChipFlight, scatterPoint(area, bet->footprint())));
}

namespace {
// A random whole offset from `low` up to `high`; the middle when the range is empty.
float scatteredBetween(float low, float high)
{
    if (high <= low)
        return (low + high) / 2;
    // Both ends can occur for whole spans: from 10 to 15 the remainder by 6 is 0 to 5. With 10.5
    // to 13.2 the span is cut to 2, giving 10.5, 11.5 or 12.5.
    return low + static_cast<float>(std::rand() % (static_cast<int>(high - low) + 1));
}
} // namespace

// Picks a random landing point at which the whole chip lies within the area's chip place.
Vec2 BenzGameLayer::scatterPoint(int area, const Rect& footprint) const
{
    Node* place = area >= 1 && area <= kAreas ? chipPlaces[static_cast<size_t>(area - 1)] : nullptr;
    if (!place || !betsNode) {
        // A layout without chip places: the chips pile loosely round the area's middle.
        Sprite* shape = mask(area);
        const Vec2 point = shape ? shape->getPosition() : Vec2::ZERO;
        // Offsets run from -39 to 40 across and from -21 to 23 upwards.
        const int dx = std::rand() % 80 - 39;
        const int dy = std::rand() % 45 - 21;
        return Vec2(point.x + static_cast<float>(dx), point.y + static_cast<float>(dy));
    }
    const Size size = place->getContentSize();
    // The place and betsNode have different parents, so both corners go through world coordinates
    // to reach the space the chips live in.
    const Vec2 low = betsNode->convertToNodeSpace(place->convertToWorldSpace(Vec2::ZERO));
    const Vec2 high = betsNode->convertToNodeSpace(place->convertToWorldSpace(Vec2(size.width, size.height)));
    // The range shrinks by the chip's own extent: a place from 100 to 200 and a footprint from -20
    // to 20 leave 120 to 180. A chip larger than the place gets the middle.
    const float x = scatteredBetween(low.x - footprint.getMinX(), high.x - footprint.getMaxX());
    const float y = scatteredBetween(low.y - footprint.getMinY(), high.y - footprint.getMaxY());
    return Vec2(x, y);
}

void BenzGameLayer::onMouseMove(EventMouse* event)
{
    if (event)
        hoverAt(Vec2(event->getCursorX(), event->getCursorY()));
}

void BenzGameLayer::hoverAt(const Vec2& at)
{
    if (chips.selected() == wheel::ChipCheckBoxes::kNone)
        return;
    for (int area = 1; area <= kAreas; ++area)
        if (Sprite* highlight = frame(area))
            highlight->setVisible(maskHit(mask(area), at));
}

void BenzGameLayer::onStartTouched(Ref*, ui::Widget::TouchEventType type)
{
    // One round per Start: until the server answers, Start sends nothing more and touches on the
    // areas only click.
    if (type != ui::Widget::TouchEventType::ENDED || !touchAllowed)
        return;
    if (startButton)
        startButton->setEnabled(false);
    // Locked before sending, so that an unlock arriving during sendBet isn't overwritten
    // afterwards.
    setTouchAllowed(false);
    if (delegate)
        delegate->sendBet();
}

} // namespace Benz
