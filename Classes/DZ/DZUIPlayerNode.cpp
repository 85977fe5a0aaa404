/*
 * Drives one seat's layout: cards, frames, prompt and clock are changed directly on nodes that
 * init() finds by name. A turn runs from startClock() through the scheduled updateClock() to
 * stopClock(), with the TurnClock member deciding percentage, colour, ticks and the end. Prompts
 * follow a plan from DZ::promptPlan(), and the prompt and the name share one place, so code that
 * stops one's fade also stops the other's. reset() returns the seat to its empty state and is also
 * the last step of init(), after the nodes exist.
 */
#include "DZ/DZUIPlayerNode.h"

#include "DZ/DZCardFlip.h"
#include "DZ/DZImages.h"
#include "DZ/DZProtocol.h"
#include "DZ/DZTableRules.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Actions.h"
#include "common/Cards/CardImages.h"
#include "common/CardTable/CardTableSeatEffects.h"
#include "common/NodeHelpers.h"
#include "common/SoundPlayer.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {
// One key serves schedule() and unschedule(), so stopClock() and the destructor end exactly the
// clock's updates.
const char* const kClockKey = "dzClock";
const char* const kClockTick = "Sound/dz_sh/dz_effect_clock.mp3";

SpriteFrame* frameNamed(const std::string& name)
{
    return SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(name);
}
} // namespace

DZUIPlayerNode* DZUIPlayerNode::create()
{
    auto* node = new DZUIPlayerNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// The scheduled callback captures this, so it must not outlive the node.
DZUIPlayerNode::~DZUIPlayerNode() { unschedule(kClockKey); }

bool DZUIPlayerNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("DZPlayerNode.csb");
    addChild(root);
    cardNode = findNode(root, "Node_card");
    leftCard = findNodeAs<Sprite>(root, "Sprite_leftcard");
    rightCard = findNodeAs<Sprite>(root, "Sprite_rightcard");
    leftFrame = findNodeAs<Sprite>(root, "Sprite_leftframe");
    rightFrame = findNodeAs<Sprite>(root, "Sprite_rightframe");
    winMark = findNodeAs<Sprite>(root, "Sprite_ying");
    for (Sprite* frame : {leftFrame, rightFrame}) {
        if (!frame)
            continue;
        // The light is a child of the frame, so it shows and hides with it; markBestCard() needs
        // to switch only the frame.
        Node* light = CSLoader::createNode(DZ::kHighlightFile);
        light->setPosition(Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
        frame->addChild(light);
        auto* timeline = CSLoader::createTimeline(DZ::kHighlightFile);
        timeline->addAnimationInfo("kaishi", 0, 80);
        light->runAction(timeline);
        timeline->play("kaishi", true);
    }
    // Taken from the layout before showPrompt() changes the picture, and put back there when a
    // placeholder is used.
    if (Sprite* prompt = getPromptSprite())
        promptSize = prompt->getContentSize();
    clockNode = findNode(root, "Node_time");
    // The timer is made in code, not read from the layout. It hangs on Node_time, or on the layout
    // root when that node is absent, so it exists before reset() calls stopClock().
    clockTimer = ProgressTimer::create(Sprite::createWithSpriteFrame(frameNamed("Public/gy_xs_gerenjishi.png")));
    clockTimer->setType(ProgressTimer::Type::RADIAL);
    clockTimer->setReverseProgress(true);
    clockTimer->setPercentage(100);
    clockTimer->setVisible(false);
    (clockNode ? clockNode : root)->addChild(clockTimer);
    reset();
    return true;
}

Sprite* DZUIPlayerNode::getPromptSprite() const { return findNodeAs<Sprite>(root, "Sprite_operate"); }
Sprite* DZUIPlayerNode::getMaskSprite() const { return findNodeAs<Sprite>(root, "Sprite_mask"); }
Node* DZUIPlayerNode::getNameText() const { return findNode(root, "Text_id"); }

void DZUIPlayerNode::setName(const std::string& text)
{
    if (auto* label = findNodeAs<ui::Text>(root, "Text_id"))
        label->setString(text);
}

void DZUIPlayerNode::setAddress(const std::string& text)
{
    if (auto* label = findNodeAs<ui::Text>(root, "Text_address"))
        label->setString(text);
}

void DZUIPlayerNode::setState(int state)
{
    // State 1 goes through the clear prompt, so the name comes back as well; state 2 leaves
    // through the ordinary fold prompt with its plan.
    if (state == 0) {
        setVisible(false);
    } else if (state == 1) {
        setVisible(true);
        showPrompt(DZ::PROMPT_CLEAR);
    } else if (state == 2) {
        setVisible(true);
        showPrompt(DZ::ACTION_FOLD);
    }
}

// Index 0 is the left card and every other index the right one, so an index is not checked here;
// the same holds for getFrame().
Sprite* DZUIPlayerNode::getCardSprite(int index) const { return index == 0 ? leftCard : rightCard; }

void DZUIPlayerNode::showCard(int index, int cardCode)
{
    if (Sprite* card = getCardSprite(index)) {
        card->setSpriteFrame(frameNamed(cardImageName(cardCode)));
        card->setVisible(true);
    }
}

void DZUIPlayerNode::markBestCard(int index, bool on)
{
    if (Sprite* frame = getFrame(index))
        frame->setVisible(on);
}

void DZUIPlayerNode::showWinMark()
{
    if (winMark)
        winMark->setVisible(true);
}

void DZUIPlayerNode::hideCards()
{
    for (Sprite* card : {leftCard, rightCard})
        if (card)
            card->setVisible(false);
}

void DZUIPlayerNode::showPrompt(int code)
{
    // The plan depends on whether a prompt is already showing, so visibility is read before
    // anything is changed.
    const DZ::PromptPlan plan = DZ::promptPlan(code, getPromptSprite() && getPromptSprite()->isVisible());
    Sprite* prompt = getPromptSprite();
    Node* name = getNameText();
    // This check has to come before the image table is indexed with code, since only a valid plan
    // vouches for the index.
    if (!plan.valid || !prompt || !name)
        return;
    prompt->setSpriteFrame(frameNamed(DZ::DZ_PROMPT_IMAGES[code]));
    if (prompt->isPlaceholder())
        prompt->setContentSize(promptSize);
    // The running fades are stopped first; otherwise they would go on changing the prompt and the
    // name after this.
    if (plan.hidePrompt) {
        prompt->stopAllActions();
        name->stopAllActions();
        prompt->setVisible(false);
        name->setVisible(true);
        return;
    }
    if (plan.stays) {
        // Offline stays until cleared: an earlier prompt's fade must not hide it.
        prompt->stopAllActions();
        name->stopAllActions();
        prompt->setVisible(true);
        // A fade stopped halfway leaves the sprite partly transparent, so full opacity is set
        // again.
        prompt->setOpacity(255);
        name->setVisible(false);
        return;
    }
    // Only the picture changes here; actions already running on the prompt and the name carry on
    // with it.
    if (plan.swapOnly)
        return;
    // The clear, offline and picture-only paths have returned by now, so they leave the mask as it
    // was.
    if (Sprite* mask = getMaskSprite())
        mask->setVisible(plan.mask);
    cardtable::fadePrompt(prompt, name);
}

void DZUIPlayerNode::applyClockColour()
{
    const TurnClock::Colour& shade = clock.colour();
    clockTimer->setColor(Color3B(static_cast<GLubyte>(shade.red), static_cast<GLubyte>(shade.green),
                                 static_cast<GLubyte>(shade.blue)));
}

void DZUIPlayerNode::startClock(float seconds)
{
    // Counts the tick sounds since the last call of startClock(); stopClock() leaves the number
    // readable.
    ticks = 0;
    if (!clock.start(seconds)) {
        log("DZUIPlayerNode: a turn of %g s shows no clock", static_cast<double>(seconds));
        // A refused time also ends the clock of an earlier turn, so no old countdown stays on the
        // seat.
        stopClock();
        return;
    }
    applyClockColour();
    clockTimer->setPercentage(100);
    clockTimer->setVisible(true);
    schedule([this](float dt) { updateClock(dt); }, kClockKey);
}

void DZUIPlayerNode::stopClock()
{
    clock.stop();
    // Stopping is harmless when no clock runs, as in reset(); the TurnClock, the picture and the
    // scheduled update are all ended together.
    if (clockTimer)
        clockTimer->setVisible(false);
    unschedule(kClockKey);
}

void DZUIPlayerNode::updateClock(float elapsed)
{
    const TurnClock::Step frame = clock.advance(elapsed);
    clockTimer->setPercentage(frame.percent);
    // The final step hides the timer and removes the schedule, so no further colour is applied. A
    // tick reported with that same step is still counted and played below.
    if (frame.ended)
        stopClock();
    else
        applyClockColour();
    if (frame.tick) {
        ++ticks;
        SoundPlayer::getInstance()->playEffect(kClockTick, false, 1.0f);
    }
}

void DZUIPlayerNode::throwCards(const Vec2& endPoint)
{
    // Moves the point from the parent's coordinates to the seat's: with the seat at (200, 100), an
    // end point of (500, 300) becomes (300, 200). This holds while the seat is neither scaled nor
    // rotated.
    const Vec2 target = endPoint - getPosition();
    for (Sprite* card : {leftCard, rightCard}) {
        if (!card)
            continue;
        auto* back = Sprite::createWithSpriteFrame(frameNamed(CARD_IMAGES[0]));
        back->setScale(0.5f);
        // The cards sit deeper in the layout than the flying backs, so the position goes through
        // world coordinates to land in this node's space.
        back->setPosition(convertToNodeSpace(card->getParent()->convertToWorldSpace(card->getPosition())));
        // Marks the back as a flight, the kind of child reset() clears through removeFlying().
        back->setTag(cardtable::kFlyingTag);
        addChild(back);
        // Moving and shrinking run side by side for 0.5 s, so the back reaches the target as its
        // scale reaches 0, and is then removed.
        back->runAction(Spawn::create(
            Sequence::create(MoveTo::create(0.5f, target), CallFuncN::create([this](Node* n) { onRemoveSender(n); }),
                             nullptr),
            ScaleTo::create(0.5f, 0.0f), nullptr));
    }
    // The real cards only hide; they stay in place for the next hand.
    hideCards();
}

void DZUIPlayerNode::flyChip(const Vec2& endPoint)
{
    // The chip starts where the clock sits, or at the seat's origin without a clock node. The end
    // point is shifted into seat coordinates as in throwCards().
    cardtable::flyChip(this, clockNode ? clockNode->getPosition() : Vec2(0, 0), endPoint - getPosition());
}

void DZUIPlayerNode::reset()
{
    if (Sprite* mask = getMaskSprite())
        mask->setVisible(false);
    if (Sprite* prompt = getPromptSprite()) {
        // Actions are stopped before visibility is set, so that a fade or a delayed show cannot
        // undo the reset afterwards.
        prompt->stopAllActions();
        prompt->setVisible(false);
    }
    if (Node* name = getNameText()) {
        name->stopAllActions();
        name->setVisible(true);
    }
    for (Sprite* card : {leftCard, rightCard}) {
        if (!card)
            continue;
        card->stopAllActions();
        // Back to the card back, so that making the card visible later does not reveal the last
        // hand's face.
        card->setSpriteFrame(frameNamed(CARD_IMAGES[0]));
        card->setVisible(false);
    }
    for (Sprite* frame : {leftFrame, rightFrame})
        if (frame)
            frame->setVisible(false);
    if (winMark)
        winMark->setVisible(false);
    stopClock();
    cardtable::removeFlying(this);
}

void DZUIPlayerNode::flipCard(int index, int cardCode) { DZ::flipCardSprite(getCardSprite(index), cardCode); }

void DZUIPlayerNode::showCardLater(int index, int cardCode, float delay)
{
    Sprite* card = getCardSprite(index);
    if (!card)
        return;
    // The face is set at once while the card is hidden, and only its appearance waits. reset()
    // stops this action, so a card still waiting then stays hidden.
    card->setVisible(false);
    card->setSpriteFrame(frameNamed(cardImageName(cardCode)));
    card->runAction(Sequence::create(DelayTime::create(delay), CallFuncN::create([this](Node* n) { onShowSender(n); }),
                                     nullptr));
}

void DZUIPlayerNode::onShowSender(Node* node) { node->setVisible(true); }

void DZUIPlayerNode::onRemoveSender(Node* node) { node->removeFromParent(); }
