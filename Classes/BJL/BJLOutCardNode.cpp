/*
 * Shows the cards of a round, either dealt one by one or all at once. For a deal, call reset,
 * setCards and then dealNext; each landing card reveals its sprite and starts the next, until no
 * step is left and the points are written. The step counter and the two third-card flags drive the
 * whole chain, and the deal plan turns them into steps, target tags and the total duration.
 */
#include "BJL/BJLOutCardNode.h"

#include "BJL/BJLDealPlan.h"
#include "common/Betting/BettingProtocol.h"
#include "common/Betting/BettingPanels.h"
#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "common/Cards/CardImages.h"
#include "common/SoundPlayer.h"
#include "editor/CSLoader.h"
#include "ui/Text.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {
// The card back in flight; a reset removes it, and with it the rest of the deal.
constexpr int kFlyingCardTag = 500;
} // namespace

BJLOutCardNode* BJLOutCardNode::create() { return createInitialised<BJLOutCardNode>(); }

bool BJLOutCardNode::init()
{
    if (!Node::init())
        return false;
    // A faint dark layer, scaled up to five times the window so that it reaches well past the
    // edges wherever the node is placed.
    auto* backdrop = LayerColor::create(Color4B(30, 30, 30, 70));
    backdrop->setScale(5);
    addChild(backdrop);
    root = CSLoader::createNode("BaccaratOutCardNode.csb");
    addChild(root);
    if (Node* begin = findNode(root, "Node_beginPoint"))
        dealOrigin = begin->getPosition();
    playerPanel = findNode(root, "Panel_xian");
    bankerPanel = findNode(root, "Panel_zhuang");
    reset();
    return true;
}

Node* BJLOutCardNode::cardSprite(int tag) const
{
    // Tags 301 to 303 are the player's cards and 401 to 403 the banker's, so the tag alone picks
    // the panel.
    Node* panel = tag < 400 ? playerPanel : bankerPanel;
    return panel ? panel->getChildByTag(tag) : nullptr;
}

void BJLOutCardNode::reset()
{
    // Removing the flying card stops its actions, so onCardArrived is never called for it. A loop
    // is needed because a landing card starts the next one before it removes itself, and two can
    // briefly carry the tag.
    if (root)
        while (Node* flying = root->getChildByTag(kFlyingCardTag))
            flying->removeFromParent();
    for (int i = 0; i < betting::kBaccaratMaxSideCards; ++i) {
        if (Node* card = cardSprite(301 + i))
            card->setVisible(false);
        if (Node* card = cardSprite(401 + i))
            card->setVisible(false);
    }
    for (const char* name : {"Text_xianpos", "Text_zhuangpos"})
        if (auto* text = dynamic_cast<ui::Text*>(findNode(root, name)))
            text->setString("");
    dealStep = 0;
    playerCount = bankerCount = 0;
    playerThird = bankerThird = false;
}

void BJLOutCardNode::setCards(const std::vector<int>& playerCards, const std::vector<int>& bankerCards, int player,
                              int banker)
{
    // A side has at most three card sprites; more cards from a server are not shown.
    playerCount = std::min(static_cast<int>(playerCards.size()), betting::kBaccaratMaxSideCards);
    bankerCount = std::min(static_cast<int>(bankerCards.size()), betting::kBaccaratMaxSideCards);
    // Taken from the capped counts. These flags decide both the steps dealt and the duration
    // reported, so setCards must come before dealNext and getDealDuration.
    playerThird = playerCount >= 3;
    bankerThird = bankerCount >= 3;
    playerPoints = player;
    bankerPoints = banker;
    // Only the pictures change here; the sprites stay hidden until a card lands or showAllCards is
    // called.
    for (int i = 0; i < playerCount; ++i)
        if (auto* card = dynamic_cast<Sprite*>(cardSprite(301 + i)))
            card->setSpriteFrame(cardImageName(playerCards[static_cast<size_t>(i)]));
    for (int i = 0; i < bankerCount; ++i)
        if (auto* card = dynamic_cast<Sprite*>(cardSprite(401 + i)))
            card->setSpriteFrame(cardImageName(bankerCards[static_cast<size_t>(i)]));
}

float BJLOutCardNode::getDealDuration() const
{
    return bjldeal::dealDuration(playerThird, bankerThird);
}

Node* BJLOutCardNode::getDealTarget() const
{
    return cardSprite(bjldeal::targetTag(dealStep));
}

void BJLOutCardNode::dealNext()
{
    int step = bjldeal::nextStep(dealStep, playerThird, bankerThird);
    // A negative step means no card is left to deal, so the points appear only after the last card
    // has landed.
    if (step < 0) {
        dealStep = bjldeal::kLastStep;
        showPoints();
        return;
    }
    dealStep = step;
    SoundPlayer::getInstance()->playEffect("Sound/baccarat/BJL_Deal_Card.mp3", false, 1.0f);
    Node* target = getDealTarget();
    // The card's position is relative to its panel, but the flying card is a child of the root, so
    // the two are added: a panel at (100, 50) with a card at (20, 10) gives (120, 60).
    Vec2 targetPosition = target ? target->getParent()->getPosition() + target->getPosition() : dealOrigin;
    auto* flying = Sprite::createWithSpriteFrameName(CARD_IMAGES[0]);
    if (!flying) {
        // Without a sprite to fly, the card counts as landed at once, so the deal still reaches
        // its end.
        onCardArrived(nullptr);
        return;
    }
    flying->setRotation3D(Vec3(0, 0, 0));
    flying->setScale(target ? target->getScale() : 1.0f); // lands the size of the card it reveals
    flying->setPosition(dealOrigin);
    flying->setTag(kFlyingCardTag);
    root->addChild(flying);
    // The card drops to y 0, moves to its place, turns over and hides. The callback then reveals
    // the real card in the same spot, before the flying one is removed.
    flying->runAction(Sequence::create(Show::create(), MoveTo::create(bjldeal::kFlightDown, Vec2(dealOrigin.x, 0)),
                                       MoveTo::create(bjldeal::kFlightOut, targetPosition),
                                       RotateTo::create(bjldeal::kFlip, Vec3(0, 180, 0)), Hide::create(),
                                       CallFuncN::create([this](Node* card) { onCardArrived(card); }),
                                       RemoveSelf::create(), nullptr));
}

void BJLOutCardNode::onCardArrived(Node*)
{
    // The target is worked out from the current step, so it must be revealed before the step is
    // advanced.
    if (Node* target = getDealTarget())
        target->setVisible(true);
    ++dealStep;
    dealNext();
}

void BJLOutCardNode::showAllCards()
{
    // Uses the counts from setCards, so a third card that was not drawn stays hidden.
    for (int i = 0; i < playerCount; ++i)
        if (Node* card = cardSprite(301 + i))
            card->setVisible(true);
    for (int i = 0; i < bankerCount; ++i)
        if (Node* card = cardSprite(401 + i))
            card->setVisible(true);
    showPoints();
}

void BJLOutCardNode::showPoints()
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", playerPoints);
    if (auto* label = dynamic_cast<ui::Text*>(findNode(root, "Text_xianpos")))
        label->setString(text);
    std::snprintf(text, sizeof text, "%d", bankerPoints);
    if (auto* label = dynamic_cast<ui::Text*>(findNode(root, "Text_zhuangpos")))
        label->setString(text);
}
