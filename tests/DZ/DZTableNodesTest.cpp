// The hold'em table's nodes fed straight from the delegate, headless with stepped time: the seat
// mapping, the markers and their second slots, the deal, the turn clock, the prompts, the raise
// panel's toggle, the dealing layer's targets and the result list's drag.
#include "DZFedTableFixture.h"
#include "support/DelegateFeed.h"
#include "support/HeadlessTableFixture.h"
#include "support/NodeBounds.h"
#include "support/NodeCount.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "renderer/MissingArt.h"
#include "DZ/DZButtonNode.h"
#include "DZ/DZChipNode.h"
#include "DZ/DZGameDelegate.h"
#include "DZ/DZGameScene.h"
#include "DZ/DZTableRules.h"
#include "DZ/DZUIGongpaiNode.h"
#include "DZ/DZUIOutCardLayer.h"
#include "DZ/DZUIPlayerNode.h"
#include "DZ/DZUIResultLayer.h"
#include "GameHall/PlatformInfo.h"
#include "base/ccLog.h"
#include "common/CardTable/CardTableLayer.h"
#include "common/CocosNet/CCMessage.h"
#include "common/Cards/CardImages.h"
#include "common/GameUI/PanelDrag.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/ImageView.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

using namespace cocos2d;

namespace {

// Messages go in through the delegate and the results are read back from the table's nodes, so
// these helpers bridge two numberings. The delegate counts server seats, while the nodes count
// view seats with the own seat at 0. Passing one where the other is meant goes unnoticed when the
// own seat is 0, because the two then agree.
class DZTableNodesTest : public DZFedTableFixture {
protected:
    // An ASSERT in a void helper returns from the helper alone. A message that is refused marks
    // the test as failed, but the lines after the call still run.
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(*table->getDelegate(), text)); }
    const DZRoomInfo& room() const { return *table->getDelegate()->getRoomInfo(); }
    const DZPlayerInfo& seat(int server) const { return *table->getDelegate()->getPlayerInfo(server); }
    // Takes a view seat. A name node of another type gives an empty string, so the comparison in
    // the test fails instead of a null pointer being followed.
    std::string seatName(int view)
    {
        auto* text = dynamic_cast<ui::Text*>(table->getSeatView(view)->getNameText());
        return text ? text->getString() : "";
    }
    // A marker that does not exist counts as not shown, so an EXPECT_FALSE on this also passes for
    // a tag the flag root does not hold.
    bool markerShown(int tag)
    {
        Node* marker = table->getFlagRoot()->getChildByTag(tag);
        return marker && marker->isVisible();
    }
    std::string markerImage(int tag)
    {
        auto* marker = dynamic_cast<ui::ImageView*>(table->getFlagRoot()->getChildByTag(tag));
        return marker ? marker->getTextureName() : "";
    }
    // Five players, own seat `own`; dealer, small and big blind seats as given.
    void fiveSeats(int own, const std::string& dealer, const std::string& small, const std::string& big)
    {
        // The login must come first here: its last two fields, A and 0.05, are what the room title
        // is built from.
        receive("1@5000&hi&0&A&0.05");
        // The third field is the own seat and the eighth to tenth are dealer, small and big blind.
        // Each player is named after the server seat, s0 to s4, so a name read from a view tells
        // which server seat landed there.
        receive("10@0&0&" + std::to_string(own) + "&0&0&1&0&" + dealer + "&" + small + "&" + big +
                "&&0&1#s0#100#1;2#s1#100#1;3#s2#100#1;4#s3#100#1;5#s4#100#1");
    }

    // The picture a seat's hole card shows.
    std::string cardFace(int view, int j) const
    {
        // The picture is identified by its frame name, which the tests compare with entries of
        // CARD_IMAGES. A missing sprite or frame gives an empty string, which differs from a real
        // picture name.
        Sprite* card = table->getSeatView(view)->getCardSprite(j);
        return card && card->getSpriteFrame() ? card->getSpriteFrame()->getName() : "";
    }
    void pressBar(int tag)
    {
        // Calls the handler directly with ENDED, the event of a finished press, so no touch has to
        // be aimed at the button on the screen.
        table->getButtonNode()->onButtonTouched(table->getButtonNode()->getButton(tag),
                                                ui::Widget::TouchEventType::ENDED);
    }

};

TEST_F(DZTableNodesTest, SeatsTurnAroundTheOwnSeatAndMarkersTakeTheirSecondSlot)
{
    // With own seat 3 a server seat s lands at view (s - 3 + 5) % 5. Server 0, the big blind,
    // gives (0 - 3 + 5) % 5 = 2, and since the first markers run from 1601 for view 0, its tag is
    // 1603.
    fiveSeats(3, "3", "3", "0");
    EXPECT_EQ(table->labelText("Text_roomname"), "A(抽水:5%)");
    const char* names[5] = {"s3", "s4", "s0", "s1", "s2"}; // server 3, 4, 0, 1, 2 at views 0 to 4
    for (int view = 0; view < 5; ++view)
        EXPECT_EQ(seatName(view), names[view]) << view;
    // Dealer and small blind on the own seat: the second goes to 1610; the big blind at view 2.
    EXPECT_TRUE(markerShown(1601));
    EXPECT_EQ(markerImage(1601), "Public/gy_xs_zhuangjia.png");
    EXPECT_TRUE(markerShown(1610));
    EXPECT_EQ(markerImage(1610), "DZPoke/dz_xs_zhuangjiaxiao.png");
    EXPECT_TRUE(markerShown(1603));
    // 1614 is the second slot of view 2, which holds one marker here, so it has to stay hidden.
    EXPECT_FALSE(markerShown(1614));
}

TEST_F(DZTableNodesTest, MarkersOutsideTheTablePlaceNothingAlsoFromAHandStart)
{
    // -1 stands for no seat. The own seat is 0, so view and server seats are the same throughout
    // this test.
    fiveSeats(0, "-1", "-1", "1");
    // 1602 is in the list on purpose: the state names a big blind at seat 1, yet with dealer and
    // small blind at -1 it is expected to place no marker at all.
    for (int tag : {1601, 1602, 1603, 1604, 1605, 1610, 1611, 1614})
        EXPECT_FALSE(markerShown(tag)) << tag;
    // A hand start differs from the table state above: its missing dealer and small blind do not
    // hold back the big blind, which appears at 1601 + 2 = 1603.
    receive("12@-1&-1&2&1#100#0;1#100#1;1#100#2;1#100#0;1#100#0");
    EXPECT_TRUE(markerShown(1603)) << "the big blind at seat 2";
    for (int tag : {1601, 1602, 1604, 1605})
        EXPECT_FALSE(markerShown(tag)) << tag;
    // Two markers on view seat 2 use the shared second marker 1614.
    receive("12@2&2&2&1#100#0;1#100#1;1#100#2;1#100#0;1#100#0");
    EXPECT_TRUE(markerShown(1614));
}

TEST_F(DZTableNodesTest, AHandStartOrTableStateNamingNoSeatIsIgnoredWhole)
{
    receive("1@5000&hi&0&A&0.05");
    // Sets the values the loop compares against: dealer -1 and big blind 1. The two bare zeros at
    // the end are the empty seats 3 and 4.
    receive("10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a#100#1;2#b#100#1;3#c#100#1;0;0");
    // With status 9 for all three players a deal could start, so finding no dealing targets later
    // shows that the command was refused, not that the table was still waiting.
    receive("11@3&9,9,9");
    // The rows cover both ends of the int range, the first number past the last seat (big blind 5)
    // and a table state. Apart from the first row, one seat is bad and the others are valid, which
    // proves that a single bad seat drops the whole command.
    const char* const hostile[] = {
        "12@2147483647&2147483647&2147483647&1#100#1;1#100#2;1#100#0",
        "12@-2147483648&0&1&1#100#1;1#100#2;1#100#0",
        "12@2&0&5&1#100#1;1#100#2;1#100#0",
        "10@0&0&0&0&0&1&0&7&0&1&&0&1#a#100#1;2#b#100#1;3#c#100#1;0;0",
    };
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        receive(text);
        // Time has to pass before the checks, so that anything a refused command had scheduled
        // would get the chance to show.
        harness->advance(2.0f);
        EXPECT_EQ(room().getDealerSeat(), -1);
        // The second and fourth rows carry big blind 1 themselves, so for them this check cannot
        // tell stored from ignored; the dealer check above does that.
        EXPECT_EQ(room().getBigBlindSeat(), 1);
        // The third number of a seat's entry is its bet. The hand starts give seat 1 a bet of 2,
        // so 0 means the player list was not stored either.
        EXPECT_FLOAT_EQ(seat(1).getBet(), 0) << "nothing of the command is stored";
        EXPECT_EQ(table->getDealingLayer()->getTargetCount(), 0u);
        for (int tag : {1601, 1602, 1603, 1604, 1605})
            EXPECT_FALSE(markerShown(tag)) << tag;
    }
    // All three seats of that row are bad, and the dealer is the one the message names.
    EXPECT_TRUE(logged("hand start: dealer seat 2147483647 is no seat 0 to 4, the command is ignored"));
    EXPECT_TRUE(logged("table state: dealer seat 7 is no seat 0 to 4"));
    // A sound hand start after them deals as always.
    receive("12@2&0&1&1#100#1;1#100#2;1#100#0");
    // Three seats with two cards each make six targets. The count also shows that the refused
    // commands left nothing in the list.
    EXPECT_EQ(table->getDealingLayer()->getTargetCount(), 6u);
}

TEST_F(DZTableNodesTest, TheDealWaitsForStatusNineAndShowsEachCardAtItsTime)
{
    receive("1@5000&hi&0&A&0.05");
    receive("10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a#100#1;2#b#100#1;3#c#100#1;0;0");
    // One status other than 9 is enough to hold the deal back for everybody: seats 1 and 2 are
    // ready here and still get no cards.
    receive("11@3&4,9,9");
    receive("12@2&0&1&1#100#1;1#100#2;1#100#0");
    EXPECT_EQ(table->getDealingLayer()->getChildrenCount(), 0u) << "seat 0's status is not 9";
    EXPECT_EQ(table->getDealingLayer()->getTargetCount(), 0u);
    receive("11@3&9,9,9");
    // Two hole cards for each of the three seats, sent before the hand start so that the faces are
    // known when the backs land.
    receive("21@5,6;7,8;9,10");
    // The same hand start is sent again because the earlier one dealt nothing; a change of status
    // alone is not relied on to start the deal.
    receive("12@2&0&1&1#100#1;1#100#2;1#100#0");
    EXPECT_EQ(table->getDealingLayer()->getChildrenCount(), 6u) << "two backs for each of three seats";
    Sprite* ownFirst = table->getSeatView(0)->getCardSprite(0);
    Sprite* ownSecond = table->getSeatView(0)->getCardSprite(1);
    // Dealer seat 2: the own seat 0 is dealt second, at 0.2 s, its face showing at 0.5 s.
    harness->advance(0.45f);
    EXPECT_FALSE(ownFirst->isVisible());
    harness->advance(0.1f);
    EXPECT_TRUE(ownFirst->isVisible());
    EXPECT_FALSE(ownSecond->isVisible()) << "the second card comes at 0.8 + 0.3 s";
    // The total is now 0.45 + 0.1 + 0.6 = 1.15 s, just past the second card's landing at 1.1 s.
    harness->advance(0.6f);
    EXPECT_TRUE(ownSecond->isVisible());
    // The sixth and last back leaves at 1.0 s and lands at 1.3 s, so at 2.15 s the layer has to be
    // empty.
    harness->advance(1.0f);
    EXPECT_EQ(table->getDealingLayer()->getChildrenCount(), 0u) << "every back removed itself";
}

TEST_F(DZTableNodesTest, TheTurnClockTicksSixTimesAndStopsAndAShortClockTicksAtOnce)
{
    DZUIPlayerNode* seat = table->getSeatView(0);
    seat->startClock(15);
    EXPECT_TRUE(seat->getClock().isRunning());
    // One second more than the clock's 15, so it has run out by itself. The tick count stays at 6
    // although 15 seconds went by.
    harness->advance(16.0f);
    EXPECT_EQ(seat->getTickCount(), 6);
    EXPECT_FALSE(seat->getClock().isRunning());
    // Starting a clock sets the tick count back, otherwise the 3 below would read 9. Three frames
    // are enough for the three ticks of a clock this short, so they do not wait for whole seconds.
    seat->startClock(3);
    harness->steps(3);
    EXPECT_EQ(seat->getTickCount(), 3);
    seat->startClock(0);
    // A clock of 0 s must be stopped at once, before a frame has run, and it still clears the
    // count left by the clock before it.
    EXPECT_FALSE(seat->getClock().isRunning());
    harness->steps(3);
    EXPECT_EQ(seat->getTickCount(), 0) << "a clock of 0 s never ticks";
}

TEST_F(DZTableNodesTest, PromptsFadeSwapAndStay)
{
    DZUIPlayerNode* seat = table->getSeatView(1);
    // No table state was fed in this test, so the seat is made visible by hand.
    seat->setVisible(true);
    Sprite* prompt = seat->getPromptSprite();
    seat->showPrompt(1);
    harness->step();
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_FALSE(seat->getNameText()->isVisible());
    // Far enough into the prompt for its fade to have begun, which the next prompt needs in order
    // to arrive in the middle of it.
    harness->advance(1.5f);
    const GLubyte fading = prompt->getOpacity();
    EXPECT_LT(fading, 200);
    seat->showPrompt(2); // a call while the check fades: only the picture changes
    // An equal opacity shows that the fade goes on from where it was. A restart would bring the
    // prompt back to full.
    EXPECT_EQ(prompt->getOpacity(), fading);
    EXPECT_FALSE(seat->getMaskSprite()->isVisible());
    // Counted from the first prompt this is a little over 2.6 s, past the 2.5 s at which the name
    // returns. The second prompt therefore did not start that time anew.
    harness->advance(1.1f);
    EXPECT_TRUE(seat->getNameText()->isVisible()) << "the name is back after 2.5 s";
    harness->advance(0.5f);
    EXPECT_FALSE(prompt->isVisible());
    // Code 0 is the fold, which brings up the mask as well as the prompt.
    seat->showPrompt(0);
    EXPECT_TRUE(seat->getMaskSprite()->isVisible());
    // The mask over a seat that folded says so, not that the player dropped the line.
    std::ifstream captions(QIX_SOURCE_DIR "/Resources/captions.json");
    // The mask's picture is checked through the caption registered for its frame name, so the
    // caption table has to be loaded before captionFor is asked.
    ASSERT_TRUE(missingart::setCaptionTable(std::string(std::istreambuf_iterator<char>(captions), {})));
    const SpriteFrame* mask = seat->getMaskSprite()->getSpriteFrame();
    EXPECT_EQ(missingart::captionFor(mask ? mask->getName() : ""), "弃牌");
    // The caption table is global state and would otherwise stay in force for the tests that run
    // after this one.
    missingart::reset();
    // The offline prompt has to end the running fade. If the fold's fade went on, the prompt would
    // be gone after the five seconds below.
    seat->showPrompt(6); // while the fold's fade still runs
    harness->advance(5.0f);
    EXPECT_TRUE(prompt->isVisible()) << "offline stays";
    EXPECT_EQ(prompt->getOpacity(), 255);
    EXPECT_FALSE(seat->getNameText()->isVisible());
    seat->showPrompt(12);
    EXPECT_TRUE(prompt->isVisible()) << "a code outside the table changes nothing";
    // Code 7 takes the prompt away and brings the name back immediately; no time is stepped before
    // the checks.
    seat->showPrompt(7);
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_TRUE(seat->getNameText()->isVisible());
}

TEST_F(DZTableNodesTest, TheRaiseButtonTogglesThePanelAndASecondPressDuringTheSlideIsDropped)
{
    DZChipNode* panel = table->getChipNode();
    DZButtonNode* bar = table->getButtonNode();
    bar->openRaisePanel();
    // Sent with no time in between, so the slide of the first press is still running. If this
    // press counted, the panel would be closed again at the check.
    bar->openRaisePanel();
    harness->advance(0.3f);
    EXPECT_TRUE(panel->isShown());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), Vec2(930, 180));
    // The slide is over by now, so this press does count and closes the panel.
    bar->openRaisePanel();
    harness->advance(0.3f);
    EXPECT_FALSE(panel->isVisible());
    // Hiding the bar while the panel is closed still runs a slide to the same place.
    bar->show(false);
    harness->advance(0.4f);
    EXPECT_FALSE(panel->isVisible());
    // The panel rests at x 930 when open and 1330 when closed. A slide that added its 400 again to
    // a closed panel would leave it at 1730.
    EXPECT_EQ(panel->getPosition(), Vec2(1330, 180));
}

TEST_F(DZTableNodesTest, ATurnDuringTheBarsSlideOutStillBringsTheBar)
{
    DZButtonNode* bar = table->getButtonNode();
    fiveSeats(1, "0", "1", "2");
    // The second field is the seat whose turn it is, here the own seat 1, which is what brings the
    // bar in.
    receive("16@15&1&0&0&98&0");
    harness->advance(0.5f);
    ASSERT_TRUE(bar->isShown());
    receive("17@1&1&0&0&0&2");
    // A precondition of the test: without a slide in progress the next turn would meet a bar at
    // rest and prove nothing. For the same reason no time is stepped before that turn is fed.
    ASSERT_TRUE(bar->isMoving());
    receive("16@15&1&2&0&10&0");
    // Long enough for both slides, so a late end of the slide out that hid the bar again would
    // show in the checks.
    harness->advance(1.0f);
    EXPECT_TRUE(bar->isShown());
    EXPECT_TRUE(bar->isVisible());
    // The new turn asks 2 with a maximum of 10, which is neither a check nor an all-in, so the
    // mode is 1.
    EXPECT_EQ(bar->getMode(), 1);
    EXPECT_EQ(bar->getPosition(), Vec2(565, 40));
}

TEST_F(DZTableNodesTest, ADealingTargetPastTheListFliesNothing)
{
    DZUIOutCardLayer* layer = table->getDealingLayer();
    // One target makes index 0 the only valid one. The refused flight to index 1 must not leave a
    // card back behind either, hence the child count of 1 below.
    layer->addTarget(Vec2(10, 10));
    EXPECT_TRUE(layer->flyToTarget(0, 0));
    EXPECT_FALSE(layer->flyToTarget(1, 0));
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    Vec2 target;
    // The return value tells whether the index exists; the position comes back through the second
    // argument.
    EXPECT_FALSE(layer->getTarget(5, target));
}

TEST_F(DZTableNodesTest, TheResultListIsDraggedOnlyFromInsideItsFrame)
{
    fiveSeats(0, "0", "1", "2");
    // Each entry is seat, player id and amount. The amounts already fall from 5 to -5, so row 1 of
    // the list is the player with 0.
    receive("25@0#1#5;1#2#0;2#3#-5");
    DZUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(result->isVisible());
    EXPECT_EQ(result->columnTexts(DZUIResultLayer::SHENG)[1], "Public/gy_jiesuan_xs_shibai.png") << "0 loses";
    const Vec2 centre = result->getPanelRoot()->getPosition();
    harness->drag(Vec2(20, 20), Vec2(60, 60), 4);
    EXPECT_EQ(result->getPanelRoot()->getPosition(), centre) << "outside the frame";
    // The drag starts 10 beside the centre and ends at (40, -20) from it. The list must move by
    // the difference, (30, -30), and not jump so that its centre sits under the pointer.
    harness->drag(centre + Vec2(10, 10), centre + Vec2(40, -20), 4);
    EXPECT_EQ(result->getPanelRoot()->getPosition(), centre + Vec2(30, -30));
    // A reset undoes all three things: the dragged position, the visibility and the filled
    // columns.
    result->reset();
    EXPECT_EQ(result->getPanelRoot()->getPosition(), centre);
    EXPECT_FALSE(result->isVisible());
    EXPECT_TRUE(result->columnTexts(DZUIResultLayer::RANK).empty());
}

TEST_F(DZTableNodesTest, ResultsInARowReplaceTheListAndItsNodesStayFlat)
{
    receive("1@5000&hi&0&A&0.05");
    receive("10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a#100#1;2#b#100#1;3#c#100#1;0;0");
    DZUIResultLayer* result = table->getResultLayer();
    int afterFirst = 0;
    for (int round = 0; round < 40; ++round) {
        receive("25@0#1001#5;1#1002#-2;2#1003#-3");
        // Lets each result settle before the next one, so the first count and the last are taken
        // in the same state.
        harness->advance(1.0f);
        if (round == 0)
            afterFirst = countNodes(table);
    }
    EXPECT_EQ(countNodes(table), afterFirst) << "40 results build no more than one";
    EXPECT_EQ(result->columnTexts(DZUIResultLayer::NICKNAME), (std::vector<std::string>{"1001", "1002", "1003"}));
    EXPECT_EQ(result->columnTexts(DZUIResultLayer::RANK), (std::vector<std::string>{"1", "2", "3"}));
    // However long the lists a caller gives, the panel shows the five rows of a table.
    result->setPlayerIds(std::vector<unsigned int>(9, 7));
    result->setAmounts(std::vector<float>(9, 1.0f));
    result->setDealerFlags(std::vector<bool>(9, false));
    for (DZUIResultLayer::Column column : {DZUIResultLayer::NICKNAME, DZUIResultLayer::ZHUANG, DZUIResultLayer::WIN,
                                           DZUIResultLayer::SHENG, DZUIResultLayer::RANK})
        EXPECT_EQ(result->columnTexts(column).size(), 5u) << column;
}

TEST_F(DZTableNodesTest, AfterAHandEndsTheOpponentsCardsAreBacksUntilAShowdown)
{
    // Entry 0 is the card back, while the other entries used here are faces named by their card
    // number.
    const std::string back = CARD_IMAGES[0];
    receive("1@5000&hi&0&A&0.05");
    // Three hands end differently: a showdown, a win by folds, a showdown followed at once by the
    // next table state without the group button.
    const struct {
        const char* end;
        bool opens; // the end shows the opponents' cards
        bool pressContinue;
    } hands[] = {
        {"22@0&0&5&0&1,1,0,1,0&0#40,44#1,1#0#1#6;1#9,23#0,0#0#0#0;2#11,24#0,0#0#0#0", true, true},
        {"24@2&0&6&0&0&11,24", false, true},
        {"22@0&0&5&0&1,1,0,1,0&0#40,44#1,1#0#1#6;1#9,23#0,0#0#0#0;2#11,24#0,0#0#0#0", true, false},
    };
    for (const auto& hand : hands) {
        SCOPED_TRACE(hand.end);
        // Each round starts from a fresh table state, so the rounds after the first also check
        // that the faces opened by the hand before were turned back.
        receive("10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a#100#1;2#b#100#1;3#c#100#1;0;0");
        receive("11@3&9,9,9");
        receive("12@2&0&1&1#100#1;1#100#2;1#100#0");
        // The own two cards. They give view 0 a face while the other seats, whose cards were not
        // sent, have to show backs.
        receive("30@40,44");
        // The deal for three seats takes about 1.3 s, so every card has landed before the faces
        // are read.
        harness->advance(2.0f);
        for (int view : {1, 2})
            for (int j = 0; j < 2; ++j) {
                EXPECT_TRUE(table->getSeatView(view)->getCardSprite(j)->isVisible()) << view;
                EXPECT_EQ(cardFace(view, j), back) << "view " << view << " card " << j;
            }
        EXPECT_EQ(cardFace(0, 0), CARD_IMAGES[40]);
        // In the showdown the entry 2#11,24 gives seat 2 the cards 11 and 24, so its first card
        // must show picture 11.
        receive(hand.end);
        if (hand.opens) {
            EXPECT_EQ(cardFace(2, 0), CARD_IMAGES[11]) << "the showdown opens seat 2's cards";
        }
        receive("25@0#1001#4;1#1002#-2;2#1003#-2");
        harness->advance(1.0f);
        if (hand.pressContinue)
            table->onContinue();
        // This holds for the third hand too, where the button was not pressed: the stored cards
        // are gone once the result has come in, without waiting for the button.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(table->getDelegate()->getPlayerInfo(s)->getHoleCard(0), 0) << "seat " << s;
    }
    // The last hand ended without the button, so this table state alone has to clear what the
    // showdown left on the table.
    receive("10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a#100#1;2#b#100#1;3#c#100#1;0;0");
    for (int view : {1, 2})
        EXPECT_NE(cardFace(view, 0), CARD_IMAGES[9]) << "a table state shows no card of the hand before";
    EXPECT_FALSE(table->getSeatView(0)->getWinMark()->isVisible()) << "the last showdown's win mark went";
}

TEST_F(DZTableNodesTest, TheWaitingAnimationShowsAboveTheFreshBoardAfterContinue)
{
    receive("1@5000&hi&0&A&0.05");
    receive("10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a#100#1;2#b#100#1;3#c#100#1;0;0");
    receive("25@0#1001#4;1#1002#-2;2#1003#-2");
    harness->advance(1.0f);
    table->onContinue();
    Node* waiting = table->getWaitingNode();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->isVisible());
    // Local z orders decide the drawing order only between nodes of one parent, so the comparison
    // below means nothing unless this holds.
    ASSERT_EQ(waiting->getParent(), table->getBoardView()->getParent());
    EXPECT_GT(waiting->getLocalZOrder(), table->getBoardView()->getLocalZOrder()) << "drawn over the board";
    receive("10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a#100#1;2#b#100#1;3#c#100#1;0;0");
    EXPECT_FALSE(waiting->isVisible()) << "until the next table state";
}

TEST_F(DZTableNodesTest, AWinByFoldsLeavesThePotLabelAndAmountsShowInPlainDecimals)
{
    receive("1@1500000&hi&0&A&0.05");
    EXPECT_EQ(table->labelText("Text_gold"), "1500000");
    // The sixth value of a player is the bet and the seventh the gold. The bets 100.5, 31.12 and 0
    // add up to the 131.62 expected on the pot label.
    receive("10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a#100#1#0#100.5#2000000;2#b#100#1#0#31.12#900;3#c#100#1#0#0#900;0;0");
    EXPECT_EQ(table->getChipLabelText(1401), "100.5");
    EXPECT_EQ(table->getChipLabelText(1402), "31.12");
    // 2000000 + 100 replaces the 1500000 of the login. Printed with six significant digits it
    // would come out as 2.0001e+06.
    EXPECT_EQ(table->labelText("Text_gold"), "2000100") << "table gold plus the chips in hand";
    Node* pot = table->getChipRoot()->getChildByName("Text_chipmiss");
    ASSERT_NE(pot, nullptr);
    // The pot label may be either an atlas text or a plain text, so the lambda reads whichever the
    // table was built with.
    auto potText = [&] {
        if (auto* atlas = dynamic_cast<ui::TextAtlas*>(pot))
            return atlas->getString();
        return dynamic_cast<ui::Text*>(pot)->getString();
    };
    EXPECT_EQ(potText(), "131.62");
    receive("24@1&0&131.62&0&0&9,23");
    EXPECT_EQ(potText(), "131.62") << "a win by folds leaves the pot label alone";
    // A bet of a million shows as plain decimals on the bet label, the pot and the result.
    receive("17@3&1&1000000&0&0&1000031.12");
    EXPECT_EQ(table->getChipLabelText(1402), "1000031.12");
    // The pot is the stored 0 plus the new 1000000. Had the old pot stayed in store it would read
    // 1000131.62.
    EXPECT_EQ(potText(), "1000000.00") << "the win by folds set the stored pot to its 0";
    receive("25@0#1001#1500000;1#1002#-1000000;2#1003#-2");
    // The rows are ordered by amount and not by seat, so seat 2 with -2 stands before seat 1 with
    // -1000000.
    EXPECT_EQ(table->getResultLayer()->columnTexts(DZUIResultLayer::WIN),
              (std::vector<std::string>{"1500000", "-2", "-1000000"}));
}

TEST_F(DZTableNodesTest, TheBarTakesItsModeFromTheRuleAndItsButtonsSendWhatTheyName)
{
    receive("1@5000&hi&0&A&0.05");
    receive("10@0&0&0&0&0&1&0&-1&-1&1&&0&1#a#100#1;2#b#100#1;3#c#100#1;0;0");
    // In a turn the third field is the amount to call and the fifth the maximum. Equal values give
    // mode 2, tested first so that 0 and 0 is not taken for a check; a call of 0 gives mode 0; the
    // rest give mode 1, also a call of 60 with a maximum of 50.
    const struct {
        const char* turn;
        int mode;
        int button;
        const char* sent; // nothing when empty
    } cases[] = {
        {"16@15&0&5&0&50&0", 1, 104, "!^^!16@50.00$$"},  // all-in sends the maximum
        {"16@15&0&50&0&50&0", 2, 102, "!^^!16@50.00$$"}, // in mode 2 the middle button is all-in
        {"16@15&0&0&0&0&0", 2, 102, "!^^!16@0.00$$"},    // the equality wins over the check
        {"16@15&0&0&0&50&0", 0, 102, "!^^!16@0.00$$"},   // a check
        {"16@15&0&60&0&50&0", 1, 102, ""},               // a call above the maximum sends nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turn);
        // The log grows over all cases, so the search below starts here and sees only what this
        // turn's press sent.
        const size_t before = logLines.size();
        receive(c.turn);
        EXPECT_EQ(table->getButtonNode()->getMode(), c.mode);
        // The first check pins the number itself, this one that the bar agrees with the shared
        // rule for the amounts the room stored.
        EXPECT_EQ(table->getButtonNode()->getMode(), DZ::barModeFor(room().getCallAmount(), room().getMaxBet()));
        pressBar(c.button);
        std::vector<std::string> sent;
        // Lines that start with the bet request are kept, and the five characters of "send:" are
        // cut off to leave the message as it goes out.
        for (size_t i = before; i < logLines.size(); ++i)
            if (logLines[i].rfind("send:!^^!16@", 0) == 0)
                sent.push_back(logLines[i].substr(5));
        if (*c.sent)
            EXPECT_EQ(sent, std::vector<std::string>{c.sent});
        else
            EXPECT_TRUE(sent.empty()) << sent.front();
        // The server's answer closes the turn.
        receive("17@1&0&0&0&0&0");
        // Gives the bar time to slide out, so the next case does not begin during its movement.
        harness->advance(0.5f);
    }
}

TEST_F(DZTableNodesTest, TheResultListMovesAsideSoTheOpenedHandsShow)
{
    receive("1@5000&hi&0&A&0.05");
    fiveSeats(0, "2", "3", "4");
    // Three board cards, then a fourth and a fifth, so all five places of the board are filled
    // when the overlap is measured.
    receive("13@41,45,3");
    receive("14@48");
    receive("15@20");
    receive("22@0&0&5&0&1,1,0,1,0&0#40,44#1,1#0#1#6;1#9,23#0,0#0#0#0;2#11,24#0,0#0#0#0;3#1,2#0,0#0#0#0;4#3,4#0,0#0#0#0");
    receive("25@0#1001#4;1#1002#-2;2#1003#-2;3#1004#0;4#1005#0");
    harness->advance(1.0f);
    DZUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(result->isVisible());
    // What the showdown opened: every seat's two cards and the board.
    std::vector<Node*> opened;
    for (int view = 0; view < 5; ++view)
        for (int j = 0; j < 2; ++j)
            opened.push_back(table->getSeatView(view)->getCardSprite(j));
    for (int k = 0; k < 5; ++k)
        opened.push_back(table->getBoardView()->getCardSprite(k));
    // Counts the visible cards that touch the panel's rectangle. Both rectangles are worked out on
    // each call, so the same lambda serves before and after the panel moves.
    auto covered = [&] {
        int n = 0;
        const Rect panel = PanelDrag::centredRect(result->getPanelRoot());
        for (Node* card : opened)
            n += card->isVisible() && panel.intersectsRect(nodebounds::ownWorldRect(card));
        return n;
    };
    // Also guards the check for 0 further down, which would pass for nothing if no card were
    // visible.
    EXPECT_GT(covered(), 0) << "in the middle the list covers the table";
    ui::Widget* toggle = result->getAsideToggle();
    ASSERT_NE(toggle, nullptr);
    harness->tap(nodebounds::worldCentre(toggle));
    harness->step();
    EXPECT_TRUE(result->isAside());
    EXPECT_EQ(covered(), 0) << "aside, every opened card shows";
    const Rect strip = PanelDrag::centredRect(result->getPanelRoot());
    EXPECT_GT(strip.getMaxY(), 40.0f) << "its title strip stays in the window";
    EXPECT_TRUE(Rect(0, 0, 1136, 640).containsPoint(nodebounds::worldCentre(toggle))) << "and its toggle";
    EXPECT_FALSE(strip.intersectsRect(nodebounds::ownWorldRect(table->getGroupButton()))) << "the group button stays free";
    // The toggle moves with the panel, so its centre is asked for again instead of reusing the
    // place of the first tap.
    harness->tap(nodebounds::worldCentre(toggle));
    harness->step();
    EXPECT_FALSE(result->isAside());
    EXPECT_GT(covered(), 0);
    // Put aside by hand once more, so that the continue has a state to undo.
    result->setAside(true);
    table->onContinue();
    EXPECT_FALSE(result->isAside()) << "the next result opens in the middle";
}

TEST(CardTableLayer, RoomTitleTakesTheWholePercentAndCutsAtAWholeCharacter)
{
    EXPECT_EQ(CardTableLayer::roomTitle("A", 0.05f), "A(抽水:5%)");
    EXPECT_EQ(CardTableLayer::roomTitle("A", 0.29f), "A(抽水:29%)");
    // The float nearest to 0.53 lies a little below it, so simply cutting off 100 times the value
    // would give 52.
    EXPECT_EQ(CardTableLayer::roomTitle("A", 0.53f), "A(抽水:53%)") << "no float noise";
    // 5.7 becomes 5, so the correction for float noise must not turn into ordinary rounding.
    EXPECT_EQ(CardTableLayer::roomTitle("A", 0.057f), "A(抽水:5%)") << "cut, not rounded";
    // Converting a NaN to an integer is undefined in C++, so it has to be caught before the
    // percent is computed.
    EXPECT_EQ(CardTableLayer::roomTitle("A", std::numeric_limits<float>::quiet_NaN()), "A(抽水:0%)");
    // A long name: the title keeps 127 bytes at most and never splits a character.
    std::string name;
    // 60 characters of three bytes make 180 bytes, well over the limit of 127. 42 whole characters
    // take 126 bytes and a 43rd would need 129, so the cut falls at 126 and the percent part is
    // lost with the rest.
    for (int i = 0; i < 60; ++i)
        name += "德";
    const std::string title = CardTableLayer::roomTitle(name, 0.05f);
    EXPECT_LE(title.size(), 127u);
    EXPECT_EQ(title.size() % 3, 0u) << "whole three-byte characters";
    EXPECT_EQ(title, name.substr(0, 126));
    // The byte FF cannot occur in UTF-8. It is replaced by U+FFFD, the three bytes EF BF BD, and
    // the rest of the title follows unharmed.
    EXPECT_EQ(CardTableLayer::roomTitle("a\xff", 0), "a\xEF\xBF\xBD(抽水:0%)");
}

} // namespace
