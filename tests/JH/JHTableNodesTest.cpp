// The Zha Jin Hua nodes on their own, headless: the action panel's rules and amounts, the hand's
// states, the comparison's schedule, the seat's prompts and the result panel's rows.
#include "JHRecordingScene.h"
#include "support/DelegateFeed.h"
#include "support/LogLines.h"

#include "2d/ProgressTimer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "JH/JHBipaiShowNode.h"
#include "JH/JHGameDelegate.h"
#include "JH/JHHandCardNode.h"
#include "JH/JHMainOperatorNode.h"
#include "JH/JHUIPlayerNode.h"
#include "JH/JHUIResultLayer.h"
#include "base/ccLog.h"
#include "common/Cards/CardImages.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/NodeHelpers.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cocos2d;

namespace {

// A null node, a node that is no sprite and a sprite without a frame all give an empty name, so a
// comparison with a picture name fails instead of crashing the test.
std::string frameOf(Node* node)
{
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

// Holds one delegate, a recorder as its table and a running scene for the node under test. Tests
// feed the delegate server messages as text and read its answers back from the captured log, so no
// server takes part.
class JHTableNodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<HeadlessHarness>();
        // The path is joined by literal concatenation, so QIX_SOURCE_DIR must be defined as a
        // quoted string.
        FileUtils::getInstance()->setResourceRoot(QIX_SOURCE_DIR "/Resources");
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
        // The hook is the only source of sent(): a command counts as sent once it shows up in a
        // log line. It captures this fixture, so it has to be cleared before the fixture goes.
        setLogHook([this](const std::string& line) { logLines.push_back(line); });
        scene = Scene::create();
        harness->runScene(scene);
        harness->step();
    }
    void TearDown() override
    {
        // The harness goes first, while the hook and the singletons still exist. The singletons
        // are then destroyed so that no cached frame, search path or socket state reaches the next
        // test.
        harness.reset();
        setLogHook(nullptr);
        CCSocketServer::destroyInstance();
        CSLoader::destroyInstance();
        SpriteFrameCache::destroyInstance();
        FileUtils::destroyInstance();
    }
    // Puts a new node into the running scene, which from then on keeps it alive, and hands it back
    // with its own type. The null check is not fatal because ASSERT macros cannot be used in a
    // function that returns a value.
    template <class T> T* add(T* node)
    {
        EXPECT_NE(node, nullptr);
        scene->addChild(node);
        return node;
    }
    // A failed ASSERT leaves only this helper: the test itself goes on, with whatever state the
    // delegate had.
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(delegate, text)); }
    std::vector<std::string> sent() const { return sentCommands(logLines); }
    // Presses a button as a finger would: the handler sees the touch end.
    static void press(JHMainOperatorNode* panel, int tag)
    {
        ui::Button* button = panel->getButton(tag);
        ASSERT_NE(button, nullptr) << tag;
        // Calling the handler directly passes by the widget's own touch handling, so even a hidden
        // or disabled button reaches it. The tests use this to show that the panel itself refuses
        // a press.
        panel->onButtonClicked(button, ui::Widget::TouchEventType::ENDED);
    }
    // Feeds the table state and then the turn before the panel begins its turn, since the panel
    // takes stake, cap and seats from the delegate. The room message with the base stake must have
    // been received before. Each call adds another panel, and all of them share the one delegate.
    JHMainOperatorNode* panelAtTurn(const std::string& table, const std::string& turn)
    {
        receive(table);
        receive(turn);
        auto* panel = add(JHMainOperatorNode::create());
        panel->setDelegate(&delegate);
        panel->beginTurn();
        return panel;
    }

    JHRecordingScene recorder;
    JHGameDelegate delegate{&recorder};
    std::unique_ptr<HeadlessHarness> harness;
    Scene* scene = nullptr;
    std::vector<std::string> logLines;
};

// With a base stake of 1, a stake of 1 and a cap of 3, the three amount buttons 107, 108 and 109
// would raise to 2, 3 and 4. The first two fit, as reaching the cap exactly is allowed, and the
// last does not.
TEST_F(JHTableNodesTest, RaiseAmountsFollowTheCap)
{
    receive("1@--&Me&--&100&R&0&1&100&10");
    JHMainOperatorNode* panel = panelAtTurn("10@--&--&0&100&0&0&0&0&0&a#a#0#1;b#b#0#1", "17@15&0&1&3&0&1&0&1");
    EXPECT_TRUE(panel->getButton(105)->isEnabled());
    EXPECT_TRUE(panel->getButton(107)->isEnabled());
    EXPECT_TRUE(panel->getButton(108)->isEnabled());
    EXPECT_FALSE(panel->getButton(109)->isEnabled());
    EXPECT_TRUE(panel->getButton(104)->isVisible());
    EXPECT_TRUE(panel->getButton(101)->isEnabled());
    // The stake is now 3 with the cap still 3, so even the smallest raise is too much. The flags
    // at the end of the message are all 0 this time, and buttons 104 and 101 go with them.
    receive("17@15&0&3&3&0&0&0&0");
    panel->beginTurn();
    EXPECT_FALSE(panel->getButton(105)->isEnabled()) << "the stake is at its cap";
    for (int tag : {107, 108, 109})
        EXPECT_FALSE(panel->getButton(tag)->isEnabled()) << tag;
    EXPECT_FALSE(panel->getButton(104)->isVisible());
    EXPECT_FALSE(panel->getButton(101)->isEnabled());
    // No base stake: no amount button, whatever the cap.
    receive("1@--&Me&--&100&R&0&0&100&10");
    panelAtTurn("10@--&--&0&100&0&0&0&0&0&a#a#0#1;b#b#0#1", "17@15&0&1&10&0&1&0&1");
    JHMainOperatorNode* zero = add(JHMainOperatorNode::create());
    zero->setDelegate(&delegate);
    zero->beginTurn();
    // The stake of 1 lies well under the cap of 10, so only the missing base stake can keep these
    // buttons off.
    for (int tag : {107, 108, 109})
        EXPECT_FALSE(zero->getButton(tag)->isEnabled()) << tag;
}

TEST_F(JHTableNodesTest, ALookedPlayerSendsDoubledAmounts)
{
    receive("1@--&Me&--&100&R&0&1&100&10");
    // A bet ends the panel's turn, so each button gets a panel of its own.
    for (int tag : {102, 107, 108, 109}) {
        JHMainOperatorNode* panel =
            panelAtTurn("10@--&--&0&100&0&0&0&0&0&a#a#0#1;b#b#0#1", "17@15&0&2&20&0&1&1&0");
        // Button 105 opens the row of amounts; the follow button 102 is pressed with that row open
        // as well.
        press(panel, 105);
        EXPECT_TRUE(panel->getButton(107)->isVisible());
        // The amount buttons read as their pictures: steps doubled once looked.
        EXPECT_EQ(panel->getButton(107)->getTitleText(), "+2");
        EXPECT_EQ(panel->getButton(109)->getTitleText(), "+6");
        press(panel, tag);
        EXPECT_FALSE(panel->isTurnActive());
        press(panel, tag); // a second press sends nothing
    }
    // Only bets are kept, in the order sent. Exactly four of them for eight presses proves that
    // the second press of each button was ignored.
    std::vector<std::string> bets;
    for (const std::string& line : sent())
        if (line.compare(0, 7, "!^^!17@") == 0)
            bets.push_back(line);
    // The stake is 2 and the player has looked, so a follow costs 2 x 2 = 4. The raises by 1, 2
    // and 3 cost (2+1) x 2 = 6, (2+2) x 2 = 8 and (2+3) x 2 = 10.
    EXPECT_EQ(bets, (std::vector<std::string>{"!^^!17@4.00$$", "!^^!17@6.00$$", "!^^!17@8.00$$", "!^^!17@10.00$$"}));
}

// Places count on from the player's own seat: place = (seat - own + 5) % 5, and the button for a
// place is 201 + place. From seat 3, seat 1 is at (1 - 3 + 5) % 5 = 3, button 204, and seat 2 is
// at place 4, button 205.
TEST_F(JHTableNodesTest, CompareButtonsNameTheSeatsByPlace)
{
    receive("1@--&Me&--&100&R&0&1&100&10");
    // Own seat 3 of five; seat 1 is out.
    JHMainOperatorNode* panel = panelAtTurn(
        "10@--&--&3&100&0&0&0&0&0&a#a#0#1;b#b#0#2;c#c#0#1;d#d#0#1;e#e#0#1", "17@15&3&1&10&0&1&0&1");
    press(panel, 101);
    EXPECT_TRUE(panel->getComparePanel()->isVisible());
    EXPECT_FALSE(panel->getButton(204)->isVisible()) << "seat 1, at place 3, is out";
    EXPECT_TRUE(panel->getButton(205)->isVisible());
    EXPECT_TRUE(panel->getButton(201)->isVisible());
    // Place 0 is the player's own, so button 201 is free to serve as the way back: it closes the
    // choice without a comparison and the turn goes on.
    press(panel, 201);
    EXPECT_FALSE(panel->getComparePanel()->isVisible());
    EXPECT_TRUE(panel->getButton(102)->isEnabled()) << "the row back for the turn";
    press(panel, 101);
    // Backwards the sum is (place + own) % 5: button 203 is place 2, and (2 + 3) % 5 = 0 is the
    // seat sent.
    press(panel, 203);
    EXPECT_EQ(sent().back(), "!^^!13@0$$") << "place 2 from seat 3 is seat 0";
}

TEST_F(JHTableNodesTest, OutsideTheTurnOnlyTheSwitchWorks)
{
    receive("1@--&Me&--&100&R&0&1&100&10");
    receive("10@--&--&0&100&0&0&0&0&0&a#a#0#1;b#b#0#1");
    auto* panel = add(JHMainOperatorNode::create());
    panel->setDelegate(&delegate);
    // Later checks compare with this count, so commands already in the log do not matter.
    const size_t before = sent().size();
    for (int tag : {102, 103, 107, 202})
        press(panel, tag);
    EXPECT_EQ(sent().size(), before);
    press(panel, 100);
    EXPECT_TRUE(panel->isAutoFollow());
    EXPECT_FALSE(panel->getButton(100)->isVisible());
    EXPECT_TRUE(panel->getButton(106)->isVisible());
    // Longer than the 2 s delay of an automatic follow, so one scheduled by the switch alone would
    // have gone out by now.
    harness->advance(2.5f);
    EXPECT_EQ(sent().size(), before) << "no turn, no automatic follow";
    // The turn comes: 2 s later the follow goes; turned off meanwhile, nothing goes.
    receive("17@15&0&1&10&0&1&0&1");
    panel->beginTurn();
    EXPECT_FALSE(panel->getButton(102)->isEnabled()) << "all but the switch-off button wait";
    EXPECT_TRUE(panel->getButton(106)->isEnabled());
    // The two steps stand on either side of the 2 s delay: nothing at 1.9 s, the follow at 2.1 s.
    // The amount is the plain stake of 1, as the player has not looked.
    harness->advance(1.9f);
    EXPECT_EQ(sent().size(), before);
    harness->advance(0.2f);
    EXPECT_EQ(sent().back(), "!^^!17@1.00$$");
    // A second turn starts the delay anew. The switch goes off after 1 s, and the next 1.5 s pass
    // the 2 s mark without a follow. The turn stays open, since the player still has to act.
    panel->beginTurn();
    harness->advance(1.0f);
    press(panel, 106);
    harness->advance(1.5f);
    EXPECT_EQ(sent().size(), before + 1);
    EXPECT_TRUE(panel->isTurnActive());
    panel->reset();
    EXPECT_FALSE(panel->isAutoFollow());
}

TEST_F(JHTableNodesTest, HandStatesAndMarks)
{
    auto* hand = add(JHHandCardNode::create());
    EXPECT_FALSE(hand->getCardSprite(0)->isVisible()) << "made hidden";
    EXPECT_EQ(frameOf(hand->getCardSprite(2)), CARD_IMAGES[0]);
    // A hand has three cards, so index 3 is the first one past the end and gives null rather than
    // a sprite.
    EXPECT_EQ(hand->getCardSprite(3), nullptr);
    hand->setCard(0, 99);
    EXPECT_EQ(frameOf(hand->getCardSprite(0)), CARD_IMAGES[0]) << "a code past the table shows the back";
    hand->setCard(1, 53);
    EXPECT_EQ(frameOf(hand->getCardSprite(1)), CARD_IMAGES[53]);
    // Looking replaces the face just set on card 1, so the looked back takes precedence over a
    // card code.
    hand->setLooked(true);
    EXPECT_EQ(frameOf(hand->getCardSprite(1)), JHHandCardNode::kLookedBack);
    hand->setWin(true);
    EXPECT_TRUE(hand->isWinShown());
    EXPECT_EQ(frameOf(hand->getCardSprite(1)), JHHandCardNode::kLookedBack) << "the win keeps the looked backs";
    // While the win is shown, taking the looked mark away does not change the pictures.
    hand->setLooked(false);
    EXPECT_EQ(frameOf(hand->getCardSprite(1)), JHHandCardNode::kLookedBack);
    // A lost or given-up state ends the win and changes the pictures of the cards; a number
    // outside the known states leaves the last picture in place.
    hand->setState(1);
    EXPECT_FALSE(hand->isWinShown());
    EXPECT_EQ(frameOf(hand->getCardSprite(2)), JHHandCardNode::kLost);
    hand->setState(0);
    EXPECT_EQ(frameOf(hand->getCardSprite(2)), JHHandCardNode::kGivenUp);
    hand->setState(7);
    EXPECT_EQ(frameOf(hand->getCardSprite(2)), JHHandCardNode::kGivenUp) << "no such state";
    // The cards are shown first so that the hidden card afterwards is the work of reset().
    hand->setCardsVisible(true);
    hand->reset();
    EXPECT_FALSE(hand->getCardSprite(1)->isVisible());
    EXPECT_EQ(frameOf(hand->getCardSprite(1)), CARD_IMAGES[0]);
}

TEST_F(JHTableNodesTest, ComparisonSchedule)
{
    auto* node = add(JHBipaiShowNode::create());
    node->setPosition(Vec2(568, 320));
    node->setVisible(true);
    node->setup(true, Vec2(200, 100), Vec2(900, 330));
    node->play();
    EXPECT_FLOAT_EQ(node->getDuration(), 3.67f);
    Node* left = node->getChildByTag(JHBipaiShowNode::kLeftHandTag);
    ASSERT_NE(left, nullptr);
    // The positions passed to setup() are the scene's, while the flying hands are children of the
    // node, so its own position is taken off: 200 - 568 = -368 and 100 - 320 = -220.
    EXPECT_EQ(left->getPosition(), Vec2(-368, -220));
    Node* leftFlash = findNode(node->getRoot(), "Sprite_leftshandian");
    Node* rightFlash = findNode(node->getRoot(), "Sprite_rightshandian");
    harness->advance(0.85f);
    EXPECT_EQ(node->getChildByTag(JHBipaiShowNode::kLeftHandTag), nullptr) << "the flying hands are gone";
    EXPECT_TRUE(leftFlash->isVisible());
    EXPECT_TRUE(rightFlash->isVisible());
    EXPECT_TRUE(findByTag(node->getRoot(), 104)->isVisible());
    harness->advance(0.4f); // 1.25 s: the loser's two frames are over
    EXPECT_FALSE(rightFlash->isVisible());
    EXPECT_TRUE(leftFlash->isVisible());
    harness->advance(1.3f); // 2.55 s
    // Tags 101 and 104 are cards of the left and the right hand; only the loser's gets the lost
    // picture, and that before the winner's flash is over.
    EXPECT_EQ(frameOf(findByTag(node->getRoot(), 104)), JHHandCardNode::kLost);
    EXPECT_NE(frameOf(findByTag(node->getRoot(), 101)), JHHandCardNode::kLost);
    EXPECT_TRUE(node->isVisible());
    harness->advance(0.2f); // 2.75 s: the winner's eleven frames ended at 0.8 + 1.87
    EXPECT_FALSE(leftFlash->isVisible());
    harness->advance(0.85f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(findByTag(node->getRoot(), 104)->isVisible()) << "reset by itself";

    // A reset while the cards fly removes them.
    node->setVisible(true);
    node->play();
    // No frame passes between play() and reset(), so the hands are still on their way when they
    // are removed.
    node->reset();
    EXPECT_EQ(node->getChildByTag(JHBipaiShowNode::kRightHandTag), nullptr);
}

// The prompt takes the place of the name. Prompt 4 stays until another replaces it, whereas prompt
// 1 gives the name back after 2.5 s and fades out by itself.
TEST_F(JHTableNodesTest, SeatPromptsAndClock)
{
    auto* seat = add(JHUIPlayerNode::create());
    seat->setName("robot");
    seat->setAddress("Here");
    seat->showPrompt(4);
    EXPECT_TRUE(seat->getPromptSprite()->isVisible());
    EXPECT_EQ(seat->getPromptSprite()->getOpacity(), 255);
    EXPECT_FALSE(seat->getNameText()->isVisible());
    // 3 s is past the 2.5 s after which a passing prompt returns the name, so a timer wrongly
    // started for prompt 4 would show here.
    harness->advance(3.0f);
    EXPECT_FALSE(seat->getNameText()->isVisible()) << "the dropped line stays";
    EXPECT_EQ(seat->getPromptSprite()->getOpacity(), 255);
    seat->showPrompt(1);
    EXPECT_FALSE(seat->getNameText()->isVisible());
    harness->advance(2.6f);
    EXPECT_TRUE(seat->getNameText()->isVisible()) << "back 2.5 s after a follow";
    // The steps add up to 3.1 s, just past the 3 s fade.
    harness->advance(0.5f);
    EXPECT_LT(seat->getPromptSprite()->getOpacity(), 10) << "faded over 3 s";
    EXPECT_FALSE(seat->getMaskSprite()->isVisible());
    seat->showPrompt(0);
    EXPECT_TRUE(seat->getMaskSprite()->isVisible()) << "a give-up masks the seat";
    // Prompt 5 clears the line: the picture is hidden and the name is back at once, without a
    // delay.
    seat->showPrompt(5);
    EXPECT_FALSE(seat->getPromptSprite()->isVisible());
    EXPECT_TRUE(seat->getNameText()->isVisible());
    const std::string before = frameOf(seat->getPromptSprite());
    seat->showPrompt(9);
    seat->showPrompt(-1);
    EXPECT_EQ(frameOf(seat->getPromptSprite()), before) << "no such prompt";

    // A clock of zero seconds never starts, so no timer is left on the seat.
    seat->startClock(0, true);
    EXPECT_FALSE(seat->getClockTimer()->isVisible());
    EXPECT_FALSE(seat->isClockRunning());
    seat->startClock(10, true);
    EXPECT_TRUE(seat->getClockTimer()->isVisible());
    harness->advance(10.1f);
    EXPECT_FALSE(seat->getClockTimer()->isVisible()) << "hidden when the time runs out";
    // The clock is started again so that reset() has a running one to stop and hide.
    seat->startClock(5, true);
    seat->setState(2);
    EXPECT_TRUE(seat->isVisible());
    seat->reset();
    EXPECT_EQ(seat->getNameText()->getString(), "");
    EXPECT_FALSE(seat->getMaskSprite()->isVisible());
    EXPECT_FALSE(seat->getClockTimer()->isVisible());
    seat->setState(0);
    EXPECT_FALSE(seat->isVisible());
}

// Ids and amounts are matched by index, so player 1002 has the 5 and player 1001 the 0. Column 0
// holds the ids, column 1 the win or lose picture and column 2 the amounts.
TEST_F(JHTableNodesTest, ResultRowsAndOneDragListener)
{
    auto* result = add(JHUIResultLayer::create());
    result->setPlayerIds({1002, 1001});
    result->setAmounts({5, 0});
    EXPECT_EQ(result->columnTexts(0), (std::vector<std::string>{"1002", "1001"}));
    EXPECT_EQ(result->columnTexts(2), (std::vector<std::string>{"5", "0"}));
    EXPECT_NE(result->columnTexts(1)[0], CardTableResultLayer::kLosePicture);
    EXPECT_EQ(result->columnTexts(1)[1], CardTableResultLayer::kLosePicture) << "an amount of 0 loses";
    EXPECT_EQ(result->getContinueButton()->getTag(), CardTableResultLayer::kContinueTag);
    EXPECT_EQ(result->getContinueButton()->getPosition(), Vec2(568, 40));
    // Enabling touch twice must not add a second listener: two would each apply the drag and move
    // the panel by 80 instead of 40.
    result->enableTouch();
    result->enableTouch();
    const Vec2 home = result->getActionNode()->getPosition();
    harness->drag(home, home + Vec2(40, 40), 4);
    EXPECT_EQ(result->getActionNode()->getPosition(), home + Vec2(40, 40)) << "one listener: the panel follows once";
    bool continued = false;
    result->setContinueHandler([&continued] { continued = true; });
    // The handler runs only when the touch ends; the beginning of a press does nothing. The event
    // is passed as an int, hence the cast.
    result->onContinue(result->getContinueButton(), static_cast<int>(ui::Widget::TouchEventType::BEGAN));
    EXPECT_FALSE(continued);
    result->onContinue(result->getContinueButton(), static_cast<int>(ui::Widget::TouchEventType::ENDED));
    EXPECT_TRUE(continued);
    result->reset();
    EXPECT_TRUE(result->columnTexts(0).empty());
    EXPECT_EQ(result->getActionNode()->getPosition(), home);
    EXPECT_FALSE(result->hasDragListener());
    // The panel is back home, so this drag starts on it just as the first did; it stays put
    // because reset() removed the listener.
    harness->drag(home, home + Vec2(40, 40), 4);
    EXPECT_EQ(result->getActionNode()->getPosition(), home);
}

} // namespace
