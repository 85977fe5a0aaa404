// The show-hand table played through its panels against the scripted server: two hands from the
// login to the result, the raise panel, the card change, the peek and the showdown.
#include "SHTableFixture.h"

#include "support/DemoScenario.h"

#include "common/CardTable/CardTableNoticePlace.h"
#include "common/PublicUI/UINotice.h"
#include "support/GamePeerSession.h"
#include "support/NodeBounds.h"

#include "SH/SHChipOperatorNode.h"
#include "SH/SHUIPlayerNode.h"
#include "SH/SHUIResultLayer.h"
#include "base/Random.h"
#include "common/Cards/CardDealLayer.h"
#include "common/Cards/CardImages.h"
#include "common/PublicUI/UIWarning.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {

class SHGameSceneTest : public SHTableFixture {
protected:
    // Five seats A to E with the player at server seat `ownSeat`, after the login `login` and any
    // `more` lines; returns once the last seat shows.
    void startFullTable(const std::string& login, int ownSeat, const std::string& more = "")
    {
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(qixpeer::parseScenario(
                        "timeout 60\n[server showhand]\nport 0\nexpect_timeout 60\nexpect 1\nsend " + login +
                            "\nexpect 91\n" + more + "send 10@--&--&" + std::to_string(ownSeat) +
                            "&1000&0&1#A#0#1#0#0#5#x;2#B#0#1#0#0#5#y;3#C#0#1#0#0#5#z;4#D#0#1#0#0#5#w;5#E#0#1#0#0#5#v\n"
                            "expect 250\nwait 300\n",
                        scenario, error))
            << error;
        startTable(scenario);
        ASSERT_TRUE(waitFor([&] { return table->getSeatNode(4)->isVisible(); }));
    }
};

TEST_F(SHGameSceneTest, PlaysTwoHandsThroughThePanels)
{
    qixpeer::Scenario scenario;
    ASSERT_TRUE(loadTestScenario("showhand-hand.peer", scenario));
    clearForcedRandomValues();
    forceRandomValues({1});
    startTable(scenario);
    ASSERT_TRUE(waitFor([&] { return table->labelText("Text_roomname") == "Room S(抽水:5%)"; }));
    EXPECT_EQ(table->labelText("Text_dizhu"), "5");
    EXPECT_EQ(table->labelText("Text_shangxian"), "100");

    // The first deal from seat 1 down: hole cards as backs, then the first open cards.
    ASSERT_TRUE(waitFor([&] { return table->getHand(0)->getCardSprite(1)->isVisible(); }));
    EXPECT_EQ(table->getLastDealStart(), 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(table->getDealLayer()->getTiming().landTime(i), 0.22f * static_cast<float>(i + 1), 1e-5f)
            << "a card lands every 0.22 s: " << i;
    EXPECT_EQ(frameOf(table->getHand(1)->getCardSprite(1)), CARD_IMAGES[27]);
    EXPECT_EQ(frameOf(table->getHand(0)->getCardSprite(0)), CARD_IMAGES[0]);
    EXPECT_EQ(table->labelText("Text_chipmiss"), "15");
    // Peeking with the mouse shows the hole card's face and turns it back when the pointer leaves.
    harness->mouseMove(holeCardPoint());
    EXPECT_EQ(frameOf(table->getHand(0)->getCardSprite(0)), CARD_IMAGES[3]);
    harness->mouseMove(holeCardPoint() + Vec2(0, 200));
    EXPECT_EQ(frameOf(table->getHand(0)->getCardSprite(0)), CARD_IMAGES[0]);

    // Nothing to follow: pass.
    ASSERT_TRUE(panelIn(5));
    EXPECT_EQ(table->getRaisePanel()->getValue(), 5.0f);
    tapNode(table->getActionPanel()->getButton(102));
    ASSERT_TRUE(waitFor([&] { return sentCount("!^^!16@0.00$$") == 1; }));
    // Third card, follow 10.
    ASSERT_TRUE(panelIn(4));
    EXPECT_EQ(table->getRaisePanel()->getValue(), 15.0f);
    tapNode(table->getActionPanel()->getButton(102));
    ASSERT_TRUE(waitFor([&] { return sentCount("!^^!16@10.00$$") == 1; }));

    // Fourth card: raise through the panel with a maximum of 18.
    ASSERT_TRUE(panelIn(5));
    SHChipOperatorNode* raise = table->getRaisePanel();
    tapNode(table->getActionPanel()->getButton(103));
    ASSERT_TRUE(waitFor([&] { return raise->isShown() && !raise->isSliding(); }));
    EXPECT_EQ(raise->getPosition(), Vec2(930, 180));
    saveFrame("showhand-raise.png");
    tapNode(raise->getButton(101));
    EXPECT_EQ(raise->getValueText(), "10.00");
    tapNode(raise->getButton(102));
    EXPECT_EQ(raise->getValueText(), "10.00") << "20 is above the maximum";
    tapNode(raise->getButton(103));
    EXPECT_EQ(raise->getValueText(), "18.00");
    tapNode(raise->getButton(105));
    EXPECT_EQ(raise->getValueText(), "5.00");
    tapNode(raise->getButton(101));
    tapNode(raise->getButton(104));
    tapNode(raise->getButton(104));
    ASSERT_TRUE(waitFor([&] { return sentCount("!^^!16@10.00$$") == 2; }));
    ASSERT_TRUE(waitFor([&] { return !raise->isVisible(); })) << "the raise panel leaves with the action panel";

    // Fifth card, then the change offer: change (only "1" goes out), the swap plays.
    ASSERT_TRUE(waitFor([&] { return table->getHand(0)->getCardSprite(4)->isVisible(); }));
    EXPECT_EQ(frameOf(table->getHand(2)->getCardSprite(4)), CARD_IMAGES[43]);
    ASSERT_TRUE(panelIn(1));
    tapNode(table->getActionPanel()->getButton(101));
    tapNode(table->getActionPanel()->getButton(102));
    ASSERT_TRUE(waitFor([&] { return sentCount("!^^!32@1$$") == 1; }));
    ASSERT_TRUE(waitFor([&] { return table->getHand(0)->isBusy(); })) << "the swap";
    harness->advance(5.0f);
    EXPECT_EQ(sentCount("!^^!32@0$$"), 0) << "an answered offer is never declined";

    // Five cards: open (mode 6), show hand (mode 2), follow (mode 7).
    ASSERT_TRUE(panelIn(6));
    tapNode(table->getActionPanel()->getButton(102));
    ASSERT_TRUE(waitFor([&] { return sentCount("!^^!16@0.00$$") == 2; }));
    ASSERT_TRUE(panelIn(2));
    tapNode(table->getActionPanel()->getButton(102));
    ASSERT_TRUE(waitFor([&] { return sentCount("!^^!16@60.00$$") == 1; }));
    ASSERT_TRUE(panelIn(7));
    // Both presses in one frame, so no server message comes between them.
    tapNow(table->getActionPanel()->getButton(102));
    tapNow(table->getActionPanel()->getButton(102));
    ASSERT_TRUE(waitFor([&] { return sentCount("!^^!16@30.00$$") == 1; }));

    // The showdown frames the winner with the best-hand picture; then the result list.
    ASSERT_TRUE(waitFor([&] { return table->getHand(0)->isFrameShown(); }));
    EXPECT_TRUE(table->getBestHandSprite()->isVisible());
    EXPECT_EQ(frameOf(table->getHand(1)->getCardSprite(0)), CARD_IMAGES[5]);
    saveFrame("showhand-showdown.png");
    SHUIResultLayer* result = table->getResultLayer();
    ASSERT_TRUE(waitFor([&] { return result->isVisible(); }));
    EXPECT_EQ(result->columnTexts(0), (std::vector<std::string>{"1001", "1002", "1003"}));
    EXPECT_EQ(result->columnTexts(2), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(result->columnTexts(3), (std::vector<std::string>{"200", "-100", "-100"}));
    harness->advance(0.9f);
    saveFrame("showhand-result.png");
    const Vec2 home = result->getActionNode()->getPosition();
    harness->drag(home + Vec2(10, 10), home + Vec2(40, 40), 3);
    EXPECT_EQ(result->getActionNode()->getPosition(), home + Vec2(30, 30));
    tapNode(result->getContinueButton());
    ASSERT_TRUE(waitFor([&] { return sentCount("!^^!101@$$") == 1; }));

    // Second hand: the player gives up; the group button 2 s later; robotA wins alone.
    ASSERT_TRUE(panelIn(5));
    tapNode(table->getActionPanel()->getButton(101));
    ASSERT_TRUE(waitFor([&] { return sentCount("!^^!16@-1.00$$") == 1; }));
    ASSERT_TRUE(waitFor([&] { return frameOf(table->getHand(0)->getCardSprite(1)) == SHHandCardNode::kGivenUp; }));
    EXPECT_FALSE(table->getHand(0)->isPeekEnabled());
    const double gaveUp = harness->now();
    ASSERT_TRUE(waitFor([&] { return table->getGroupButton()->isVisible(); }));
    EXPECT_NEAR(harness->now() - gaveUp, 2.0, 0.1);
    ASSERT_TRUE(waitFor([&] { return table->getHand(1)->isFrameShown(); })) << "the single winner";
    ASSERT_TRUE(waitFor([&] { return result->isVisible(); }));
    harness->key(EventKeyboard::KeyCode::KEY_BACK);
    harness->step();
    Node* dialog = table->getChildByTag(999);
    ASSERT_NE(dialog, nullptr);
    tapNode(ui::Helper::seekNodeByName(dialog, "Button_ok"));
    ASSERT_TRUE(waitFor([&] { return peer->finished(); }));
    EXPECT_TRUE(peer->wait());
    for (const auto& failure : peer->failures())
        ADD_FAILURE() << failure;
}

} // namespace

namespace {

// The demo room: the hand a player plays with ./run.sh, its fixed ports moved to free ones.
TEST_F(SHGameSceneTest, DemoRoomGivesThePotToRobotAWhenThePlayerGivesUp)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(loadDemoScenario(scenario, error)) << error;
    startTable(scenario);
    ASSERT_TRUE(panelIn(5));
    tapNode(table->getActionPanel()->getButton(102));
    ASSERT_TRUE(panelIn(5));
    tapNode(table->getActionPanel()->getButton(101));
    ASSERT_TRUE(waitFor([&] { return table->getResultLayer()->isVisible(); }));
    EXPECT_TRUE(table->getHand(1)->isFrameShown()) << "robotA wins alone";
    EXPECT_EQ(table->getResultLayer()->columnTexts(3), (std::vector<std::string>{"-5", "10", "-5"}));
    EXPECT_EQ(table->labelText("Text_gold"), "4995.00");
}

TEST_F(SHGameSceneTest, DemoRoomPlaysOneHandAndEndsWithAWarning)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(loadDemoScenarioOnFreePorts(scenario, error, -1)) << error;
    startTable(scenario);
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(panelIn(5)) << turn;
        tapNode(table->getActionPanel()->getButton(102));
    }
    ASSERT_TRUE(panelIn(1));
    EXPECT_EQ(table->getBetText(0)->getString(), "0 / 5") << "three passes keep the ante in the pot";
    tapNode(table->getActionPanel()->getButton(102));
    ASSERT_TRUE(panelIn(6));
    tapNode(table->getActionPanel()->getButton(102));
    ASSERT_TRUE(waitFor([&] { return table->getHand(0)->isFrameShown(); }));
    ASSERT_TRUE(waitFor([&] { return table->getResultLayer()->isVisible(); }));
    harness->advance(0.9f);
    tapNode(table->getResultLayer()->getContinueButton());
    ASSERT_TRUE(waitFor([&] { return table->getChildByTag(UIWarning::kTopTag) != nullptr; }));
    Node* warning = table->getChildByTag(UIWarning::kTopTag);
    tapNode(ui::Helper::seekNodeByName(ui::Helper::seekNodeByName(warning, "Node_warning"), "Button_ok"));
    ASSERT_TRUE(waitFor([&] { return sentCount("!^^!102@$$") == 1; }));
}

} // namespace

namespace {

// The seats turn so the player sits at place 0; the room's texts stay clear of every seat (its picture and the prompt above it, shown or not)
// and of the scrolling notice strip at (270, 600).
TEST_F(SHGameSceneTest, SeatsTurnToThePlayerAndTheRoomTextsStayClearOfThemAndTheNoticeStrip)
{
    ASSERT_NO_FATAL_FAILURE(startFullTable("1@--&Me&--&123456.50&Room S&0.05&500&100000", 3,
                                           "send 91@a notice long enough to cross the whole strip#1\n"));
    // Own seat 3: server seats 3, 4, 0, 1, 2 sit at places 0 to 4, and hand i belongs to seat
    // (i + 3) mod 5.
    const char* names[] = {"D", "E", "A", "B", "C"};
    for (int view = 0; view < SHGameScene::kSeats; ++view) {
        EXPECT_EQ(table->getSeatNode(view)->getNameText()->getString(), names[view]) << view;
        EXPECT_EQ(table->getHand(view)->getSeat(), (view + 3) % 5) << view;
    }
    // The strip's clip (x 50 to 575 of the notice) ends well before "金币".
    UINotice* notice = table->getNotice();
    const Rect strip(notice->getPositionX() + 50, notice->getPositionY(), cardtable::kNoticeClipRight - 50, 30);
    EXPECT_GE(nodebounds::ownWorldRect(ui::Helper::seekNodeByName(table, "Label_gold")).getMinX() - strip.getMaxX(),
              cardtable::kNoticeLabelGap - 0.5f);
    for (const char* name : {"Label_gold", "Text_gold", "Label_dizhu", "Text_dizhu", "Label_shangxian",
                             "Text_shangxian", "Text_roomname"}) {
        Node* label = ui::Helper::seekNodeByName(table, name);
        ASSERT_NE(label, nullptr) << name;
        const Rect box = nodebounds::ownWorldRect(label);
        EXPECT_FALSE(nodebounds::overlap(box, strip)) << name << " under the notice strip";
        for (int view = 0; view < SHGameScene::kSeats; ++view) {
            SHUIPlayerNode* seat = table->getSeatNode(view);
            for (Node* part : {static_cast<Node*>(seat->getPromptSprite()), ui::Helper::seekNodeByName(seat, "Sprite_head")})
                EXPECT_FALSE(nodebounds::overlap(box, nodebounds::ownWorldRect(part))) << name << " under seat " << view;
        }
    }
}

// The open raise panel leaves every seat's stake, head and name readable, and the room's limits.
TEST_F(SHGameSceneTest, TheOpenRaisePanelCoversNoSeat)
{
    ASSERT_NO_FATAL_FAILURE(startFullTable("1@--&Me&--&1000&Room S&0.05&5&100", 1));
    for (int view = 0; view < SHGameScene::kSeats; ++view) {
        table->getBetText(view)->setVisible(true);
        table->getBetText(view)->setString("100 / 100");
    }
    SHChipOperatorNode* raise = table->getRaisePanel();
    raise->show(true);
    ASSERT_TRUE(waitFor([&] { return raise->isShown() && !raise->isMoving(); }));
    const auto bounds = [](const Node* node) {
        Rect box;
        EXPECT_TRUE(nodebounds::worldBounds(node, box));
        return box;
    };
    const Rect panel = bounds(raise);
    for (int view = 0; view < SHGameScene::kSeats; ++view) {
        SHUIPlayerNode* seat = table->getSeatNode(view);
        const struct {
            const char* what;
            const Node* node;
        } parts[] = {{"stake", table->getBetText(view)},
                     {"head", ui::Helper::seekNodeByName(seat, "Sprite_head")},
                     {"name", seat->getNameText()}};
        for (const auto& part : parts)
            EXPECT_FALSE(nodebounds::overlap(panel, bounds(part.node))) << "seat " << view << ": " << part.what;
    }
    for (const char* name : {"Label_dizhu", "Text_dizhu", "Label_shangxian", "Text_shangxian"})
        EXPECT_FALSE(nodebounds::overlap(panel, bounds(ui::Helper::seekNodeByName(table, name)))) << name;
}

// A prompt shown at a seat keeps the box the seat's layout gives it, so above the top seats it
// stays clear of the gold and the room's title.
TEST_F(SHGameSceneTest, ShownPromptsStayClearOfTheRoomTexts)
{
    ASSERT_NO_FATAL_FAILURE(startFullTable("1@--&Me&--&123456.50&Room S&0.05&500&100000", 3));
    for (int view = 0; view < SHGameScene::kSeats; ++view) {
        SHUIPlayerNode* seat = table->getSeatNode(view);
        const Size laidOut = seat->getPromptSprite()->getContentSize();
        seat->showPrompt(1);
        EXPECT_EQ(seat->getPromptSprite()->getContentSize(), laidOut) << "seat " << view;
        const Rect prompt = nodebounds::ownWorldRect(seat->getPromptSprite());
        for (const char* name : {"Label_gold", "Text_gold", "Text_roomname"})
            EXPECT_FALSE(nodebounds::overlap(prompt, nodebounds::ownWorldRect(ui::Helper::seekNodeByName(table, name))))
                << name << " under the prompt of seat " << view;
    }
}

} // namespace
