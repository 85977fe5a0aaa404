/*
 * Keeps one seat's cards as a row of sprites whose order in cardSprites is their order on screen.
 * Dealing feeds a queue into the row on a timer, sorting and laying out after each card. On the
 * own hand a touch marks cards as it sweeps over them, and its release either flips the marked
 * cards or passes them to the selection callback. A sprite's name says whether it is raised and
 * its tag whether it is marked, so all changes of height or mark must keep those two up to date.
 */
#include "DDZ/DDZCardListBoard.h"

#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZPokerCard.h"
#include "actions/Actions.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "ui/Text.h"

#include <algorithm>

using namespace cocos2d;

namespace {

const char* const kUp = "up";
const char* const kDown = "down";
const char* const kDealKey = "dealStep";
constexpr float kDealInterval = 0.2f;
constexpr float kMoveTime = 0.2f;
constexpr float kOwnSpreadExtra = 760.0f;
constexpr float kOwnMaxSpacing = 40.0f;
constexpr float kOpponentSpacing = 10.0f;
constexpr float kOpponentScale = 0.4f;

// The anchor decides which way the row grows when its width changes: 1 keeps the left end fixed, 2
// the right end, and other values keep the middle in place.
Vec2 anchorFor(int alignment)
{
    switch (alignment) {
    case 1:
        return Vec2(0, 0);
    case 2:
        return Vec2(1, 0);
    default:
        return Vec2(0.5f, 0);
    }
}

// A 2 counts above the A; the jokers keep their nibbles 14 and 15.
int boardValue(unsigned char card)
{
    const int low = card & 0x0F;
    return low == 1 ? 14 : low;
}

} // namespace

DDZCardListBoard* DDZCardListBoard::create(DDZGameDelegate* delegate, bool isOwnHand, int seat, int alignment)
{
    auto* board = new DDZCardListBoard();
    if (!board->init(delegate, isOwnHand, seat, alignment)) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool DDZCardListBoard::init(DDZGameDelegate* gameDelegate, bool ownHand, int seatNumber, int alignmentMode)
{
    if (!Layer::init())
        return false;
    delegate = gameDelegate;
    isOwnHand = ownHand;
    seat = static_cast<unsigned char>(seatNumber);
    alignment = alignmentMode;
    // Layers ignore their anchor point by default; without this the alignment would have no
    // effect.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(anchorFor(alignment));
    setContentSize(Size(0, 0));
    // Opponent boards register no listener and so never react to touches.
    if (isOwnHand) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    if (alignment != 0) {
        countLabel = ui::Text::create("", "MicrosoftYaHeiGB.ttf", 20);
        countLabel->setTextColor(Color4B(200, 200, 0, 255));
        countLabel->setAnchorPoint(anchorFor(alignment));
        addChild(countLabel);
    }
    resetBoard();
    return true;
}

// Starts a timed deal. Cards still queued from an earlier deal are dropped, and sprites already
// showing a card of the new list are removed first so that it does not appear twice. An empty list
// changes nothing, not even a running deal.
void DDZCardListBoard::dealCards(const std::vector<unsigned char>& cards)
{
    if (cards.empty())
        return;
    unschedule(kDealKey);
    dealQueue.clear();
    eraseCards(cards);
    dealQueue = cards;
    schedule([this](float dt) { dealStep(dt); }, kDealInterval, kDealKey);
}

void DDZCardListBoard::dealStep(float)
{
    // The deal ends one tick after the last card: 17 cards at 0.2 s are all out after about 3.4 s,
    // and sortHand is called at about 3.6 s.
    if (dealQueue.empty()) {
        unschedule(kDealKey);
        if (delegate)
            delegate->sortHand(seat, 0);
        return;
    }
    addCard(dealQueue.front(), false);
    // Sorting has to precede the layout, which places sprites by their position in the list.
    sortCardSprites();
    layoutCards();
    dealQueue.erase(dealQueue.begin());
}

// Appends at the right end in the given order, without sorting.
void DDZCardListBoard::addCards(const std::vector<unsigned char>& cards, bool raised)
{
    for (unsigned char card : cards)
        addCard(card, raised);
    layoutCards();
}

void DDZCardListBoard::eraseCards(const std::vector<unsigned char>& cards)
{
    if (cards.empty())
        return;
    // Each listed byte removes at most one sprite, so a byte has to be listed twice to remove two
    // equal cards.
    for (unsigned char card : cards)
        eraseCard(card);
    layoutCards();
}

void DDZCardListBoard::clearCards()
{
    // A running deal would otherwise go on adding cards to the cleared board.
    unschedule(kDealKey);
    dealQueue.clear();
    for (DDZPokerCard* sprite : cardSprites)
        sprite->removeFromParent();
    cardSprites.clear();
    updateCountLabel();
}

void DDZCardListBoard::resetBoard()
{
    clearCards();
    if (countLabel)
        countLabel->setVisible(false);
}

// Raises exactly the sprites whose byte is listed and lowers the rest; those already in the right
// state do not move. The marks are used up here.
void DDZCardListBoard::selectCards(const std::vector<unsigned char>& cards)
{
    for (DDZPokerCard* sprite : cardSprites) {
        if (std::find(cards.begin(), cards.end(), sprite->getCard()) != cards.end())
            raiseCard(sprite);
        else
            lowerCard(sprite, 0);
        sprite->setTag(0);
    }
}

void DDZCardListBoard::getRaisedCards(std::vector<unsigned char>& out) const
{
    out.clear();
    // The name changes when a move starts, so a card still on its way up already counts as raised.
    for (DDZPokerCard* sprite : cardSprites)
        if (sprite->getName() == kUp)
            out.push_back(sprite->getCard());
}

void DDZCardListBoard::getMarkedCards(std::vector<unsigned char>& out) const
{
    out.clear();
    for (DDZPokerCard* sprite : cardSprites)
        if (sprite->getTag() == 1)
            out.push_back(sprite->getCard());
}

void DDZCardListBoard::lowerAllCards()
{
    // Opponents' raised cards stay up for two seconds before they sink; the own hand reacts almost
    // at once.
    const float delay = isOwnHand ? 0.01f : 2.0f;
    for (DDZPokerCard* sprite : cardSprites) {
        lowerCard(sprite, delay);
        sprite->setTag(0);
    }
}

void DDZCardListBoard::updateCountLabel()
{
    if (!countLabel)
        return;
    countLabel->setVisible(!cardSprites.empty());
    countLabel->setString(std::to_string(cardSprites.size()));
}

void DDZCardListBoard::addCard(unsigned char card, bool raised)
{
    DDZPokerCard* sprite = DDZPokerCard::create(card);
    if (!sprite)
        return;
    sprite->setScale(isOwnHand ? 1.0f : kOpponentScale);
    sprite->setPositionY(raised ? kRaisedY : 0);
    sprite->setName(raised ? kUp : kDown);
    sprite->setTag(0);
    addChild(sprite);
    cardSprites.pushBack(sprite);
    updateCountLabel();
}

void DDZCardListBoard::eraseCard(unsigned char card)
{
    for (DDZPokerCard* sprite : cardSprites) {
        if (sprite->getCard() == card) {
            // The list still retains the sprite after it leaves its parent, so the pointer stays
            // valid for eraseObject. The loop must end there, since erasing invalidates its
            // iterators.
            sprite->removeFromParent();
            cardSprites.eraseObject(sprite);
            break;
        }
    }
    updateCountLabel();
}

void DDZCardListBoard::raiseCard(DDZPokerCard* sprite)
{
    if (sprite->getName() != kDown)
        return;
    sprite->setName(kUp);
    // Drops an opposite move, including one still waiting out its delay, which would otherwise
    // pull the card down again.
    sprite->stopAllActions();
    sprite->runAction(MoveTo::create(kMoveTime, Vec2(sprite->getPositionX(), kRaisedY)));
}

void DDZCardListBoard::lowerCard(DDZPokerCard* sprite, float delay)
{
    if (sprite->getName() != kUp)
        return;
    sprite->setName(kDown);
    sprite->stopAllActions();
    sprite->runAction(
        Sequence::create(DelayTime::create(delay), MoveTo::create(kMoveTime, Vec2(sprite->getPositionX(), 0)), nullptr));
}

void DDZCardListBoard::toggleMarkedCards()
{
    for (DDZPokerCard* sprite : cardSprites) {
        if (sprite->getTag() != 1)
            continue;
        // raiseCard and lowerCard change the name, so each marked card is flipped once per call.
        if (sprite->getName() == kDown)
            raiseCard(sprite);
        else
            lowerCard(sprite, 0);
        sprite->setTag(0);
    }
}

void DDZCardListBoard::clearMarks()
{
    for (DDZPokerCard* sprite : cardSprites)
        sprite->setTag(0);
}

bool DDZCardListBoard::hitTestCard(const Vec2& point, bool mark)
{
    // Cards overlap and later ones lie on top, so the search runs from the right. With cards 100
    // wide and 40 apart, x = 90 lies within cards 0, 1 and 2, and card 2 is taken.
    for (ssize_t i = cardSprites.size() - 1; i >= 0; --i) {
        DDZPokerCard* sprite = cardSprites.at(i);
        if (!sprite->getBoundingBox().containsPoint(point))
            continue;
        if (mark && sprite->getTag() == 0) {
            sprite->setTag(1);
            sprite->showMark();
        } else if (!mark && sprite->getTag() == 1) {
            sprite->setTag(0);
            sprite->hideMark();
        }
        return true;
    }
    return false;
}

void DDZCardListBoard::sortCardSprites()
{
    std::vector<DDZPokerCard*> sorted(cardSprites.begin(), cardSprites.end());
    // Highest value first, then highest high nibble; the stable sort leaves equal cards in their
    // old order.
    std::stable_sort(sorted.begin(), sorted.end(), [](DDZPokerCard* a, DDZPokerCard* b) {
        const int va = boardValue(a->getCard()), vb = boardValue(b->getCard());
        if (va != vb)
            return va > vb;
        return (a->getCard() & 0xF0) > (b->getCard() & 0xF0);
    });
    Vector<DDZPokerCard*> ordered;
    // The new list retains every sprite before the assignment releases the old list's hold.
    for (DDZPokerCard* sprite : sorted)
        ordered.pushBack(sprite);
    cardSprites = ordered;
}

void DDZCardListBoard::layoutCards()
{
    const ssize_t n = cardSprites.size();
    if (n == 0)
        return;
    DDZPokerCard* first = cardSprites.at(0);
    const float w = first->getContentSize().width * first->getScaleX();
    const float h = first->getContentSize().height * first->getScaleY();
    float spacing = kOpponentSpacing;
    if (isOwnHand)
        spacing = std::min((w + kOwnSpreadExtra) / static_cast<float>(n), kOwnMaxSpacing);
    const float width = static_cast<float>(n - 1) * spacing + w;
    setContentSize(Size(width, h));
    for (ssize_t i = 0; i < n; ++i) {
        DDZPokerCard* sprite = cardSprites.at(i);
        sprite->setAnchorPoint(Vec2(0, 0));
        // Only x is set, so raised cards keep their height.
        sprite->setPosition(Vec2(static_cast<float>(i) * spacing, sprite->getPositionY()));
        sprite->setLocalZOrder(static_cast<int>(i) + 1);
    }
    if (!isOwnHand)
        lowerAllCards();
    // Together with its anchor this puts the counter just outside the row: right of it for
    // alignment 1, left of it for 2.
    if (countLabel)
        countLabel->setPosition(alignment == 1 ? Vec2(width, 0) : Vec2(0, 0));
}

bool DDZCardListBoard::onTouchBegan(Touch* touch, Event*)
{
    clearMarks();
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    hitTestCard(point, true);
    touchStart = touchLast = point;
    const Size size = getContentSize();
    // A touch that starts outside the row lowers the hand and is not claimed, so it goes on to
    // whatever lies below.
    if (Rect(0, 0, size.width, size.height).containsPoint(point))
        return true;
    lowerAllCards();
    return false;
}

// Marks the card under the finger while it moves away from the start and unmarks it on the way
// back. From 100 over 160 to 200 marks; going back to 150 unmarks. The final call also accepts
// equal positions, so a plain tap, where all three points coincide, keeps its mark.
void DDZCardListBoard::trackTouch(Touch* touch, bool ending)
{
    touchCurrent = convertToNodeSpace(touch->getLocation());
    bool mark;
    if (ending)
        mark = (touchCurrent.x >= touchLast.x && touchLast.x >= touchStart.x) ||
               (touchCurrent.x <= touchLast.x && touchLast.x <= touchStart.x);
    else
        mark = (touchCurrent.x > touchLast.x && touchLast.x >= touchStart.x) ||
               (touchCurrent.x < touchLast.x && touchLast.x <= touchStart.x);
    hitTestCard(touchCurrent, mark);
    touchLast = touchCurrent;
}

void DDZCardListBoard::onTouchMoved(Touch* touch, Event*) { trackTouch(touch, false); }

void DDZCardListBoard::onTouchEnded(Touch* touch, Event*)
{
    trackTouch(touch, true);
    for (DDZPokerCard* sprite : cardSprites)
        sprite->hideMark();
    std::vector<unsigned char> raised;
    getRaisedCards(raised);
    if (!raised.empty())
        toggleMarkedCards();
    else if (selectionCallback)
        selectionCallback(this);
}
