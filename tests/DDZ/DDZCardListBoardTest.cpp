// The hand board's layout, dealing and touch selection, on the headless engine with injected touches.
#include "DDZDelegateFixture.h"
#include "support/DelegateFeed.h"

#include "2d/Scene.h"
#include "DDZ/DDZCardListBoard.h"
#include "platform/HeadlessHarness.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

using Cards = std::vector<unsigned char>;

// Forwards the delegate's answers to the own board, as the table does.
class BoardScene : public DDZRecordingScene {
public:
    // Set by the fixture once the board exists; both overrides use it without a check, so no
    // delegate answer may arrive earlier.
    DDZCardListBoard* board = nullptr;
    void selectCards(unsigned char seat, const Cards& cards) override
    {
        DDZRecordingScene::selectCards(seat, cards);
        board->selectCards(cards);
    }
    void onHandSorted(unsigned char seat, const Cards& cards) override
    {
        DDZRecordingScene::onHandSorted(seat, cards);
        // The sorted hand replaces whatever the board held, and false puts it there without the
        // dealing sequence.
        board->clearCards();
        board->addCards(cards, false);
    }
};

// Wires board, delegate and scene into the loop the table uses: a touch marks cards, the selection
// callback passes them to the delegate, and the delegate's answer returns through BoardScene to
// raise cards on the board.
class DDZCardListBoardTest : public NetSettingsFixture {
protected:
    void SetUp() override
    {
        // The base class sets the resource root and writable folder first, before any scene or
        // board is created.
        NetSettingsFixture::SetUp();
        scene = Scene::create();
        harness.runScene(scene);
        board = DDZCardListBoard::create(&delegate, true, 0, 0);
        board->setPosition(Vec2(568, 100));
        board->setSelectionCallback([this](DDZCardListBoard* b) {
            // Keeps a copy of the marked cards, so a test can see what was proposed as well as
            // what was finally raised.
            b->getMarkedCards(proposed);
            delegate.completeSelection(b->getSeat(), proposed);
        });
        scene->addChild(board);
        sceneCallback.board = board;
        harness.step();
    }
    void TearDown() override
    {
        CCSocketServer::destroyInstance();
        NetSettingsFixture::TearDown();
    }

    // The middle of the visible strip of card i, in design coordinates.
    Vec2 cardPoint(int i) const
    {
        // With five cards the spacing is 40, so 10 units in from a card's left edge is still on
        // the strip its right neighbour leaves uncovered.
        const DDZPokerCard* card = board->getCardSprites().at(i);
        const Vec2 origin = board->convertToWorldSpace(Vec2(0, 0));
        return origin + Vec2(card->getPositionX() + 10, 80);
    }
    Cards raised() const
    {
        Cards out;
        board->getRaisedCards(out);
        return out;
    }
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(delegate, text)); }
    // Own seat 0, the hand 3 4 5 6 7 of suit 0 on the board and in the delegate, a free lead.
    void freeLeadWithFiveCards()
    {
        receive("1@7&demo&0&5000&room&0.05&100&0");
        receive("10@a&b&0&5000&0&-1&0&1&100&&0&0&;;");
        receive("51@1&5&3,4,5,6,7");
        // This fills the board: the sort is reported to onHandSorted, which puts the cards there
        // from high to low. Index 0 is therefore the 7 and index 4 the 3.
        delegate.sortHand(0, 0);
        receive("24@15&0&0");
        harness.advance(0.5f);
    }

    HeadlessHarness harness;
    Scene* scene = nullptr;
    // Declared before the delegate, which is built with its address, and so destroyed after it.
    BoardScene sceneCallback;
    DDZGameDelegate delegate{&sceneCallback};
    DDZCardListBoard* board = nullptr;
    Cards proposed;
};

TEST_F(DDZCardListBoardTest, SpacingAndSizeFollowTheCardCount)
{
    const float w = DDZPokerCard::create(0x02)->getContentSize().width;
    const struct {
        int cards;
        bool own;
    } cases[] = {{20, true}, {5, true}, {17, false}, {1, false}};
    for (const auto& c : cases) {
        DDZCardListBoard* b = DDZCardListBoard::create(nullptr, c.own, c.own ? 0 : 1, c.own ? 0 : 1);
        Cards cards;
        // Suit in the high nibble, value 1 to 13 in the low one. Card 19 becomes 0x37, and no byte
        // repeats within 52 cards.
        for (int i = 0; i < c.cards; ++i)
            cards.push_back(static_cast<unsigned char>((i % 4) << 4 | (i % 13 + 1)));
        b->addCards(cards, false);
        const float cardWidth = c.own ? w : w * 0.4f;
        // The own hand spreads over the available width but never wider than 40 a card: five cards
        // would get at least 152 and are held to 40. Other seats use a fixed 10.
        const float spacing = c.own ? std::min((w + 760) / c.cards, 40.0f) : 10.0f;
        // The last card is not covered, so it adds its full width: 17 small cards take 16 * 10
        // plus one scaled card.
        EXPECT_FLOAT_EQ(b->getContentSize().width, (c.cards - 1) * spacing + cardWidth) << c.cards;
        EXPECT_FLOAT_EQ(b->getCardSprites().at(c.cards - 1)->getPositionX(), (c.cards - 1) * spacing);
        EXPECT_EQ(b->getCardSprites().at(0)->getScale(), c.own ? 1.0f : 0.4f);
        if (!c.own) {
            EXPECT_TRUE(b->getCountLabel()->isVisible());
            EXPECT_EQ(b->getCountLabel()->getString(), std::to_string(c.cards));
            b->resetBoard();
            EXPECT_FALSE(b->getCountLabel()->isVisible());
        }
    }
    EXPECT_EQ(DDZCardListBoard::create(nullptr, true, 0, 0)->getCountLabel(), nullptr);
}

TEST_F(DDZCardListBoardTest, DealingGrowsCardByCardThenShowsTheSortedHand)
{
    receive("1@7&demo&0&5000&room&0.05&100&0");
    receive("10@a&b&0&5000&0&-1&0&1&100&&0&0&;;");
    receive("51@1&4&3,54,14,9");   // 3, big joker, A, 9
    board->dealCards(delegate.getSeatHand(0));
    // The advances stop just past multiples of 0.2 s: one card at 0.21 s and three at 0.61 s. The
    // fourth is there by 1.11 s, together with the sort.
    harness.advance(0.21f);
    EXPECT_EQ(board->getCardSprites().size(), 1u);
    harness.advance(0.4f);
    EXPECT_EQ(board->getCardSprites().size(), 3u);
    harness.advance(0.5f);
    ASSERT_EQ(board->getCardSprites().size(), 4u);
    EXPECT_EQ(sceneCallback.calls.back(), "onHandSorted 0 4");
    Cards shown;
    for (DDZPokerCard* card : board->getCardSprites())
        shown.push_back(card->getCard());
    // Dealt as 3, joker, A, 9, the hand now stands as joker, A, 9, 3, because the sort report has
    // refilled the board.
    EXPECT_EQ(shown, (Cards{0x4F, 0x1D, 0x08, 0x02}));
}

TEST_F(DDZCardListBoardTest, SwipeMarksAndSweepingBackUnmarks)
{
    freeLeadWithFiveCards();
    // Left to right over all five, back over the last two, released there.
    harness.touchBegan(cardPoint(0));
    for (int i = 1; i < 5; ++i)
        harness.touchMoved(cardPoint(i));
    // A small step left on the last card turns the swipe around before it reaches card 3.
    harness.touchMoved(cardPoint(4) + Vec2(-2, 0));
    harness.touchMoved(cardPoint(3));
    harness.touchEnded(cardPoint(3) + Vec2(-2, 0));
    // Five were marked on the way right, and the two swept back over are taken off again.
    EXPECT_EQ(proposed.size(), 3u) << "the three cards still marked go to the completion";
}

TEST_F(DDZCardListBoardTest, ClicksProposeOrFlipCards)
{
    freeLeadWithFiveCards();
    // Nothing raised: a click on the 5 proposes it, the completion hands it back, it rises.
    harness.tap(cardPoint(2));
    // Index 2 of 7 6 5 4 3 is the 5, whose byte is 0x04: the low nibble is one below the face.
    EXPECT_EQ(proposed, (Cards{0x04}));
    // Gives the movement time to finish before the position is compared.
    harness.advance(0.3f);
    EXPECT_EQ(raised(), (Cards{0x04}));
    EXPECT_FLOAT_EQ(board->getCardSprites().at(2)->getPositionY(), DDZCardListBoard::kRaisedY);

    // Cards raised: clicks flip single cards, the completion is not asked.
    proposed.clear();
    harness.tap(cardPoint(0));
    harness.tap(cardPoint(2));
    EXPECT_TRUE(proposed.empty());
    harness.advance(0.3f);
    // The 7 at index 0 went up and the 5 at index 2, already raised, went down.
    EXPECT_EQ(raised(), (Cards{0x06}));

    // A touch outside the hand drops every raised card.
    harness.tap(Vec2(100, 500));
    harness.advance(0.3f);
    EXPECT_TRUE(raised().empty());
    EXPECT_FLOAT_EQ(board->getCardSprites().at(0)->getPositionY(), 0);

    board->selectCards({0x02, 0x03});
    // Raised cards come back in board order, high to low, not in the order they were asked for.
    // The state changes at once, without advancing time.
    EXPECT_EQ(raised(), (Cards{0x03, 0x02}));
    board->selectCards({});
    EXPECT_TRUE(raised().empty());
}

TEST_F(DDZCardListBoardTest, RefusedCardBytesAddNothing)
{
    // Of these four bytes only 0x02 has a value of 1 to 13 in its low nibble, so one card is added
    // and the rest of the list does not suffer from the refused ones.
    board->addCards({0x0E, 0x50, 0x02, 0x3E}, false);
    EXPECT_EQ(board->getCardSprites().size(), 1u);
    // Erasing a card that is not in the hand leaves the hand as it was.
    board->eraseCards({0x05});
    EXPECT_EQ(board->getCardSprites().size(), 1u);
    EXPECT_EQ(DDZPokerCard::create(0x10), nullptr);
    EXPECT_NE(DDZPokerCard::create(0x00), nullptr);
    DDZPokerCard* card = DDZPokerCard::create(0x4E);
    card->setCard(0x40);
    // A refused byte leaves the earlier card in place, so setCard(0x40) has no effect.
    EXPECT_EQ(card->getCard(), 0x4E);
    card->setCard(0x0E);
    EXPECT_EQ(card->getCard(), 0x0E);
}

} // namespace
