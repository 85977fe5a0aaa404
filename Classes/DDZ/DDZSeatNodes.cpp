/*
 * Builds the parts of the table that belong to a seat, plus the row of bottom cards. A player node
 * loads its layout, looks up the named children once and then changes them through setters that
 * skip a child that was not found. Its turn timer runs from startTimer through timerTick to
 * stopTimer: one clock gives the percentage and colour, and the ring pieces copy them. The other
 * two nodes show DDZPokerCard sprites, one in three fixed places, the other as a list rebuilt for
 * each play.
 */
#include "DDZ/DDZSeatNodes.h"

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "DDZ/DDZTableEffects.h"
#include "actions/ActionAnimate.h"
#include "actions/Actions.h"
#include "common/GameUI/FrameAnimation.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Helper.h"
#include "ui/Text.h"

#include <algorithm>

using namespace cocos2d;

namespace {

const char* const kTimerKey = "timerTick";

// Gives null both for a missing name and for a node of another type, so callers test the result
// before use.
template <typename T>
T* findIn(Node* root, const char* name)
{
    return dynamic_cast<T*>(ui::Helper::seekNodeByName(root, name));
}

SpriteFrame* frameNamed(const std::string& name)
{
    return SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(name);
}

} // namespace

DDZPlayerNode* DDZPlayerNode::create(bool warnOnLeft)
{
    auto* node = new DDZPlayerNode();
    if (!node->init(warnOnLeft)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The scheduled callback captures this, so it must not outlive the node.
DDZPlayerNode::~DDZPlayerNode() { unschedule(kTimerKey); }

// The ring has to exist before resetPlayer, which hides it through stopTimer. The fitting comes
// last because resetPlayer sets the head picture whose size it measures.
bool DDZPlayerNode::init(bool onLeft)
{
    if (!Node::init())
        return false;
    warnOnLeft = onLeft;
    root = CSLoader::createNode("DDZPlayerNode.csb");
    addChild(root);
    resultSprite = findIn<Sprite>(root, "Sprite_result");
    iconSprite = findIn<Sprite>(root, "Sprite_icon");
    maskSprite = findIn<Sprite>(root, "Sprite_mask");
    doubledSprite = findIn<Sprite>(root, "Sprite_jiabei");
    timeNode = ui::Helper::seekNodeByName(root, "Node_time");
    warnLeft = ui::Helper::seekNodeByName(root, "Node_warnleft");
    warnRight = ui::Helper::seekNodeByName(root, "Node_warnright");
    ring = makeRing();
    ringParts.push_back(ring);
    ringShown.push_back(ring);
    Node* ringHolder = timeNode ? timeNode : this;
    if (!ring->getSprite()->isPlaceholder()) {
        ringHolder->addChild(ring);
    } else {
        // The ring's stand-in is a square, not a ring: drawn wider than the head in four copies,
        // each cut by a rectangle to one side of the band round the head, so only the band sweeps.
        // (Rectangles clip with a scissor; a clip with a hole would mask the whole frame.)
        for (int side = 0; side < 4; ++side) {
            // The first side reuses the ring made above, so there are four sweeps in all. They get
            // the same size and percentage, and so look like one sweep cut into strips.
            ProgressTimer* part = side == 0 ? ring : makeRing();
            if (side > 0)
                ringParts.push_back(part);
            ringSides[side] = DrawNode::create();
            ClippingNode* clip = ClippingNode::create(ringSides[side]);
            clip->addChild(part);
            ringHolder->addChild(clip);
            ringShown.push_back(clip);
        }
    }
    resetPlayer();
    fitRingStandIn();
    return true;
}

void DDZPlayerNode::setText(const char* name, const std::string& text)
{
    if (auto* label = findIn<ui::Text>(root, name))
        label->setString(text);
}

void DDZPlayerNode::setPlayerId(const std::string& text) { setText("Text_id", text); }

void DDZPlayerNode::setPlayerAddress(const std::string& text) { setText("Text_address", text); }

// Role 2 is the landlord, any other non-zero role a farmer; 0 keeps the present picture.
void DDZPlayerNode::setRole(int role)
{
    if (role == 0 || !iconSprite)
        return;
    iconSprite->setSpriteFrame(frameNamed(role == 2 ? "Dizhu/dizhu_xs_dizhutouxiang.png"
                                                    : "Dizhu/dizhu_xs_nongmingtouxiang.png"));
}

void DDZPlayerNode::setDoubled(bool shown)
{
    if (doubledSprite)
        doubledSprite->setVisible(shown);
}

// Going offline also raises prompt 8; coming back only lifts the mask.
void DDZPlayerNode::setOnline(bool online)
{
    if (maskSprite)
        maskSprite->setVisible(!online);
    if (!online)
        showPrompt(8);
}

// The prompt covers the player's id for a while. Opacity is set back to 255 because an earlier
// fade may have left it at 0, and old actions are stopped so that a second prompt gets its full
// time. The id returns after 2.5 of the 3 seconds, when the prompt is down to about a sixth of its
// opacity.
void DDZPlayerNode::showPrompt(int index)
{
    const char* image = ddzPromptImage(index);
    if (!image || !resultSprite)
        return;
    resultSprite->setSpriteFrame(frameNamed(image));
    resultSprite->setVisible(true);
    resultSprite->setOpacity(255);
    resultSprite->stopAllActions();
    resultSprite->runAction(FadeOut::create(3.0f));
    if (auto* id = findIn<ui::Text>(root, "Text_id")) {
        id->setVisible(false);
        id->stopAllActions();
        id->runAction(Sequence::create(DelayTime::create(2.5f), Show::create(), nullptr));
    }
}

void DDZPlayerNode::showRing(bool shown)
{
    // The clips too: each one costs a cut of the frame even with nothing shown in it.
    for (Node* node : ringShown)
        node->setVisible(shown);
    for (ProgressTimer* part : ringParts)
        part->setVisible(shown);
}

ProgressTimer* DDZPlayerNode::makeRing()
{
    ProgressTimer* part = ProgressTimer::create(Sprite::createWithSpriteFrame(frameNamed("Public/gy_xs_gerenjishi.png")));
    part->setType(ProgressTimer::Type::RADIAL);
    part->setReverseProgress(true);
    part->setPercentage(100);
    part->setVisible(false);
    return part;
}

// Starts the turn, or ends a running one if the clock refuses the given seconds. Size, colour and
// the full 100 percent are set before the ring is shown, so nothing of the last turn is seen.
void DDZPlayerNode::startTimer(float seconds, int flag)
{
    timerFlag = flag;
    if (!clock.start(seconds)) {
        stopTimer();
        return;
    }
    fitRingStandIn();
    applyClockColour();
    for (ProgressTimer* part : ringParts)
        part->setPercentage(100);
    showRing(true);
    schedule([this](float dt) { timerTick(dt); }, kTimerKey);
}

// Does nothing when the real ring image is used, as no side shapes were made then. With a head of
// 100 by 100 the band of 6 gives a size of 112 by 112, so out is 56 and in is 50: the strip above
// runs from (-56, 50) to (56, 56), the left one from (-56, -50) to (-50, 50). The strips meet
// without overlapping.
void DDZPlayerNode::fitRingStandIn()
{
    if (!ringSides[0] || !iconSprite)
        return;
    // The head's size follows its picture (landlord or farmer), so the band is fitted each turn.
    const float band = 6;
    const Size head = iconSprite->getContentSize();
    const Size size(head.width + 2 * band, head.height + 2 * band);
    for (ProgressTimer* part : ringParts) {
        part->getSprite()->setContentSize(size);
        part->setContentSize(size);
    }
    const float outX = size.width / 2, outY = size.height / 2, inX = head.width / 2, inY = head.height / 2;
    const Vec2 corners[4][2] = {{Vec2(-outX, inY), Vec2(outX, outY)},     // above the head
                                {Vec2(-outX, -outY), Vec2(outX, -inY)},   // below
                                {Vec2(-outX, -inY), Vec2(-inX, inY)},     // left
                                {Vec2(inX, -inY), Vec2(outX, inY)}};      // right
    for (int side = 0; side < 4; ++side) {
        // Without clearing, the strips of the former head size would stay and widen the cut.
        ringSides[side]->clear();
        ringSides[side]->drawSolidRect(corners[side][0], corners[side][1], Color4F(1, 1, 1, 1));
    }
}

void DDZPlayerNode::applyClockColour()
{
    const TurnClock::Colour& c = clock.colour();
    for (ProgressTimer* part : ringParts)
        part->setColor(Color3B(static_cast<GLubyte>(c.red), static_cast<GLubyte>(c.green), static_cast<GLubyte>(c.blue)));
}

// Advances the clock once per frame and hands its percentage to all pieces. On the last step it
// stops the timer and returns before the colour is asked for again.
void DDZPlayerNode::timerTick(float dt)
{
    const TurnClock::Step step = clock.advance(dt);
    for (ProgressTimer* part : ringParts)
        part->setPercentage(step.percent);
    if (step.ended) {
        stopTimer();
        return;
    }
    applyClockColour();
}

// Also called with no timer running, as resetPlayer does during init.
void DDZPlayerNode::stopTimer()
{
    clock.stop();
    showRing(false);
    unschedule(kTimerKey);
}

// The light is found by its tag and reused, so repeated warnings do not pile up sprites; stopping
// its actions first keeps two blinking loops from running on it together. The chosen side is
// remembered for hideCardWarning.
void DDZPlayerNode::showCardWarning()
{
    Node* node = warnOnLeft ? warnLeft : warnRight;
    if (!node)
        return;
    currentWarning = node;
    auto* light = dynamic_cast<Sprite*>(node->getChildByTag(kWarningTag));
    if (!light) {
        light = Sprite::create();
        node->addChild(light, 0, kWarningTag);
    }
    light->stopAllActions();
    light->runAction(RepeatForever::create(
        Animate::create(createFrameAnimation("Dizhu/dizhu_ts_jingbaoqi_%02d.png", 1, 2, false, 0.25f, 1))));
}

// Removes the light itself, so the next warning builds a new one.
void DDZPlayerNode::hideCardWarning()
{
    if (!currentWarning)
        return;
    currentWarning->stopAllActions();
    currentWarning->removeAllChildren();
}

// Brings the seat back to an empty one: timer stopped, texts blank, farmer's head, prompts and
// warning gone. The pending actions of the id and the prompt are stopped as well, or they would go
// on running after the reset.
void DDZPlayerNode::resetPlayer()
{
    stopTimer();
    setPlayerId("");
    setPlayerAddress("");
    // No landlord yet, and the name shows again at once if a prompt had covered it.
    if (iconSprite)
        iconSprite->setSpriteFrame(frameNamed("Dizhu/dizhu_xs_nongmingtouxiang.png"));
    if (auto* id = findIn<ui::Text>(root, "Text_id")) {
        id->stopAllActions();
        id->setVisible(true);
    }
    if (resultSprite)
        resultSprite->stopAllActions();
    for (Node* node : {static_cast<Node*>(resultSprite), static_cast<Node*>(ring), static_cast<Node*>(maskSprite),
                       static_cast<Node*>(doubledSprite)})
        if (node)
            node->setVisible(false);
    hideCardWarning();
}

// An index for which ddzCallSound gives null stays silent.
void DDZPlayerNode::playCallSound(int index)
{
    if (const char* sound = ddzCallSound(index))
        SoundPlayer::getInstance()->playEffect(sound, false, 1.0f);
}

void DDZPlayerNode::removeNode(Node* node)
{
    if (node)
        node->removeFromParent();
}

DDZCardDipaiNode* DDZCardDipaiNode::create()
{
    auto* node = new DDZCardDipaiNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The cards are children of this node, not of the layout, so a marker's position is taken over as
// it stands. A card whose marker is missing stays at the origin.
bool DDZCardDipaiNode::init()
{
    if (!Node::init())
        return false;
    root = CSLoader::createNode("DDZCardDipaiNode.csb");
    addChild(root);
    for (int i = 0; i < 3; ++i) {
        cards[i] = DDZPokerCard::create(0);
        cards[i]->setScale(0.5f);
        const std::string marker = "Node_cardpos" + std::to_string(i);
        if (Node* pos = ui::Helper::seekNodeByName(root, marker))
            cards[i]->setPosition(pos->getPosition());
        addChild(cards[i]);
    }
    hideBottomCards();
    return true;
}

void DDZCardDipaiNode::hideBottomCards()
{
    // Turning the cards to their backs as well keeps the last hand's faces from showing when they
    // are made visible again.
    for (DDZPokerCard* card : cards) {
        card->setCard(0);
        card->setVisible(false);
    }
}

// Byte 0 shows the back; a byte that setCard ignores leaves the picture the card had, now visible.
void DDZCardDipaiNode::showBottomCard(int index, unsigned char card)
{
    if (index < 0 || index >= 3)
        return;
    cards[index]->setVisible(true);
    cards[index]->setCard(card);
}

DDZCardOutList* DDZCardOutList::create(int mode)
{
    auto* list = new DDZCardOutList();
    if (!list->init(mode)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

// The anchor decides which way the list grows as its width changes: mode 1 to the right, mode 2 to
// the left, any other mode to both sides. A Layer ignores its anchor for positioning by default,
// so that has to be switched off.
bool DDZCardOutList::init(int listMode)
{
    if (!Layer::init())
        return false;
    setIgnoreAnchorPointForPosition(false);
    mode = listMode;
    setAnchorPoint(mode == 1 ? Vec2(0, 0) : mode == 2 ? Vec2(1, 0) : Vec2(0.5f, 0));
    setContentSize(Size(0, 0));
    return true;
}

void DDZCardOutList::setOutCards(const std::vector<unsigned char>& cards)
{
    clearOutCards();
    // Counts the sprites made, not the bytes read, so a skipped byte leaves no gap. As the z-order
    // it lays each later card over the one before.
    int index = 0;
    for (unsigned char card : cards) {
        DDZPokerCard* sprite = DDZPokerCard::create(card);
        if (!sprite)
            continue;
        sprite->setScale(0.6f);
        addChild(sprite, index, index);
        cardSprites.pushBack(sprite);
        ++index;
    }
    if (!cardSprites.empty())
        layoutOutCards();
}

// The vector keeps its own references, so it is emptied along with the children.
void DDZCardOutList::clearOutCards()
{
    removeAllChildren();
    cardSprites.clear();
}

// Cards overlap with a step of 25: five cards 60 wide take 4 * 25 + 60 = 160. Outside mode 0 a row
// holds 12, so a longer list is 11 * 25 = 275 plus one card wide. Card index 13 then has column 1
// and row 1, and sits at x = 25 + w / 2, y = -70. The height stays that of one card; further rows
// hang below the list's bottom edge.
void DDZCardOutList::layoutOutCards()
{
    const ssize_t n = cardSprites.size();
    if (n == 0)
        return;
    const DDZPokerCard* first = cardSprites.at(0);
    const float w = first->getContentSize().width * first->getScaleX();
    const float h = first->getContentSize().height * first->getScaleY();
    const float oneRow = static_cast<float>(n - 1) * 25 + w;
    setContentSize(Size(mode != 0 && n > 12 ? w + 275 : oneRow, h));
    for (ssize_t i = 0; i < n; ++i) {
        DDZPokerCard* sprite = cardSprites.at(i);
        // The anchor is at the middle of the bottom edge, hence the w / 2 that puts the first
        // card's left edge at 0.
        sprite->setAnchorPoint(Vec2(0.5f, 0));
        if (mode == 0)
            sprite->setPosition(Vec2(static_cast<float>(i) * 25 + w / 2, 0));
        else
            sprite->setPosition(Vec2(static_cast<float>(i % 12) * 25 + w / 2, -static_cast<float>(i / 12) * 70));
    }
}
