// The show-hand nodes on their own, headless, fed by the delegate: the hole-card swap, the peek,
// the seat's prompts, the winner's frame, the raise panel's steps and the action panel's buttons.
#include "SHRecordingScene.h"
#include "support/DelegateFeed.h"
#include "support/HeadlessNodesFixture.h"
#include "support/NodeBounds.h"

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "SH/SHChipOperatorNode.h"
#include "SH/SHGameDelegate.h"
#include "SH/SHHandCardNode.h"
#include "SH/SHMainOperatorNode.h"
#include "SH/SHTableRules.h"
#include "SH/SHUIPlayerNode.h"
#include "common/Cards/CardImages.h"
#include "renderer/MissingArt.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace cocos2d;

namespace {

// Checks show-hand table nodes one at a time, without a scene or a server. The fixture feeds
// server messages as text into a real delegate, so the hand, raise panel and action panel find the
// own cards, the limits and the open turn there, as set by the last messages. A test then calls a
// node directly or moves the mouse, steps the harness clock through timers and animations, and
// compares picture names, visibility and the messages sent. Message order matters: a 16@ message
// opens a turn, one answer uses it up, and another message has to open the next.
std::string frameOf(Node* node)
{
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
}

// The player in seat 0 with the hole card 3 and the open card 14, robotA in seat 1.
const char* kTable = "10@--&--&0&1000&0&1#Me#0#1#3,14#0#5#x;2#A#0#1#0,27#0#5#y";

// Holds one delegate per test, already seated at a two-player table. A node that needs the table
// state has to be given this delegate by the test; the seat and the swap are tested without it.
class SHTableNodesTest : public HeadlessNodesFixture {
protected:
    // The room message goes in before the table message, and the log is emptied last so that a
    // test sees only lines it caused itself.
    void SetUp() override
    {
        HeadlessNodesFixture::SetUp();
        receive("1@--&Me&--&1000&R&0.05&5&100");
        receive(kTable);
        logLines.clear();
    }
    void receive(const std::string& text) { ASSERT_TRUE(feedMessage(delegate, text)); }
    // The own hand in the middle of the screen, its two cards shown as backs.
    SHHandCardNode* ownHand()
    {
        // Slot 0 is given 0, which draws as the back, while the delegate knows the hole card as 3.
        // A face showing up in slot 0 can therefore only have come through the delegate.
        auto* hand = add(SHHandCardNode::create());
        hand->setPosition(Vec2(568, 320));
        hand->setDelegate(&delegate);
        hand->setSelf(true);
        for (int i = 0; i < 2; ++i) {
            hand->setCard(i, i == 0 ? 0 : 14);
            hand->setCardVisible(i, true);
        }
        return hand;
    }
    // A sprite's position is given in its parent's space, so the parent does the conversion to the
    // world point that the mouse moves need.
    Vec2 cardPoint(SHHandCardNode* hand, int index)
    {
        Node* card = hand->getCardSprite(index);
        return card->getParent()->convertToWorldSpace(card->getPosition());
    }
    // Calls the panel's click handler directly with the end of a touch, so no hit test takes place
    // and a hidden button would get through as well. What is refused in these tests is refused by
    // the handler itself. A node of neither type is ignored silently.
    static void press(Node* panel, ui::Button* button)
    {
        ASSERT_NE(button, nullptr);
        if (auto* actions = dynamic_cast<SHMainOperatorNode*>(panel))
            actions->onButtonClicked(button, ui::Widget::TouchEventType::ENDED);
        else if (auto* raise = dynamic_cast<SHChipOperatorNode*>(panel))
            raise->onButtonClicked(button, ui::Widget::TouchEventType::ENDED);
    }

    // Declared before the delegate, which takes its address: members are destroyed in reverse
    // order, so the recorder outlives the delegate that reports to it.
    SHRecordingScene recorder;
    SHGameDelegate delegate{&recorder};
};

TEST_F(SHTableNodesTest, TheSwapJumpsOnlyBetweenTheHoleCardAndAnOpenOne)
{
    // Index 0 is the hole card itself and cannot swap with itself; 1 and 4 are the ends of the
    // open cards, and -1, 5 and 9 lie outside the hand.
    struct Case {
        int index;
        bool swaps;
    } cases[] = {{-1, false}, {0, false}, {1, true}, {4, true}, {5, false}, {9, false}};
    for (const Case& c : cases) {
        SHHandCardNode* hand = add(SHHandCardNode::create());
        for (int i = 0; i < SHPlayerInfo::kCards; ++i) {
            // Every slot gets a card of its own, 10 to 14, so a picture in the wrong slot would be
            // noticed: slot 4 must show picture 14 again after the swap.
            hand->setCard(i, 10 + i);
            hand->setCardVisible(i, true);
        }
        // Taken before the swap, because the jumping backs are added to the layout root; the count
        // must return to this number when they are gone.
        const ssize_t children = hand->getLayoutRoot()->getChildrenCount();
        hand->swapCard(c.index);
        EXPECT_EQ(hand->isBusy(), c.swaps) << c.index;
        if (!c.swaps) {
            EXPECT_EQ(hand->getLayoutRoot()->getChildrenCount(), children) << c.index;
            for (int i = 0; i < SHPlayerInfo::kCards; ++i)
                EXPECT_TRUE(hand->getCardSprite(i)->isVisible()) << c.index << " " << i;
            continue;
        }
        // Two backs jump across in 0.3 s while the two cards hide; then the cards show again,
        // the hole card as a back.
        EXPECT_EQ(hand->getLayoutRoot()->getChildrenCount(), children + 2);
        EXPECT_FALSE(hand->getCardSprite(0)->isVisible());
        EXPECT_FALSE(hand->getCardSprite(c.index)->isVisible());
        harness->advance(sh::kSwapSeconds / 2);
        EXPECT_TRUE(hand->isBusy()) << c.index;
        // Goes 0.05 s past the end, so that the step which removes the backs and shows the cards
        // has run.
        harness->advance(sh::kSwapSeconds / 2 + 0.05f);
        EXPECT_FALSE(hand->isBusy()) << c.index;
        EXPECT_EQ(hand->getLayoutRoot()->getChildrenCount(), children);
        EXPECT_TRUE(hand->getCardSprite(0)->isVisible());
        EXPECT_TRUE(hand->getCardSprite(c.index)->isVisible());
        // The slot was given card 10 but ends as a back, while the open slot keeps its old card:
        // the animation does not exchange the values.
        EXPECT_EQ(frameOf(hand->getCardSprite(0)), CARD_IMAGES[0]);
        EXPECT_EQ(frameOf(hand->getCardSprite(c.index)), CARD_IMAGES[10 + c.index]);
    }
}

TEST_F(SHTableNodesTest, PeekingShowsTheOwnHoleCardOnlyWhenAllowed)
{
    // The first case meets every condition; each of the others breaks exactly one of them: another
    // player's hand, peeking switched off, or a swap still running.
    struct Case {
        bool self, enabled, busy;
        const char* shows;
    } cases[] = {{true, true, false, CARD_IMAGES[3]},
                 {true, false, false, CARD_IMAGES[0]},
                 {false, true, false, CARD_IMAGES[0]},
                 {true, true, true, CARD_IMAGES[0]}};
    for (const Case& c : cases) {
        auto* hand = add(SHHandCardNode::create());
        hand->setDelegate(&delegate);
        hand->setSelf(c.self);
        hand->setCardVisible(0, true);
        hand->setCardVisible(1, true);
        hand->setPeekEnabled(c.enabled);
        if (c.busy)
            hand->swapCard(1);
        // Asks for the peek directly, without the mouse. No card value was set on this hand, so
        // the face 3 is looked up in the delegate.
        hand->peek(true);
        EXPECT_EQ(frameOf(hand->getCardSprite(0)), c.shows) << c.self << c.enabled << c.busy;
        // Takes the hand out of the scene before the mouse part, where only the hand from ownHand
        // is to matter.
        hand->removeFromParent();
    }
    // With the mouse: on the hole card its face, beside it and on the open card the back.
    SHHandCardNode* hand = ownHand();
    hand->setPeekEnabled(true);
    const Vec2 hole = cardPoint(hand, 0);
    // The moves go on and off the hole card in turn, so both the turning up and the turning back
    // are checked, each from the opposite state.
    struct Move {
        Vec2 at;
        const char* shows;
    } moves[] = {{hole, CARD_IMAGES[3]},
                 {hole + Vec2(0, 200), CARD_IMAGES[0]},
                 {hole + Vec2(5, -5), CARD_IMAGES[3]},
                 {cardPoint(hand, 1) + Vec2(20, 0), CARD_IMAGES[0]}};
    for (const Move& m : moves) {
        harness->mouseMove(m.at);
        EXPECT_EQ(frameOf(hand->getCardSprite(0)), m.shows) << m.at.x << " " << m.at.y;
    }
    // The pointer was last beside the hole card, so the next move enters it afresh and would turn
    // it up if peeking were still allowed.
    hand->setPeekEnabled(false);
    harness->mouseMove(hole);
    EXPECT_EQ(frameOf(hand->getCardSprite(0)), CARD_IMAGES[0]) << "after giving up or from the showdown on";
}

TEST_F(SHTableNodesTest, SeatPromptsFadeStayOrHideByKind)
{
    // Fades and Stays both show a picture and differ in what is left after 3 s. Hidden shows no
    // picture yet still hides the name for its time; Unchanged touches neither the picture nor the
    // name.
    enum After { Fades, Stays, Hidden, Unchanged };
    // Kinds run from 0 to 10, with -1 and 11 as the first values outside. Only kind 0, the
    // give-up, also darkens the head.
    struct Case {
        int kind;
        After after;
        bool masks;
    } cases[] = {{-1, Unchanged, false}, {0, Fades, true},   {1, Fades, false},  {2, Fades, false},
                 {3, Fades, false},      {4, Fades, false},  {5, Fades, false},  {6, Fades, false},
                 {7, Stays, false},      {8, Hidden, false}, {9, Fades, false},  {10, Fades, false},
                 {11, Unchanged, false}};
    for (const Case& c : cases) {
        auto* seat = add(SHUIPlayerNode::create());
        seat->setName("robot");
        seat->showPrompt(c.kind);
        Sprite* prompt = seat->getPromptSprite();
        EXPECT_EQ(seat->getMaskSprite()->isVisible(), c.masks) << c.kind;
        if (c.after == Unchanged) {
            EXPECT_FALSE(prompt->isVisible()) << c.kind;
            EXPECT_TRUE(seat->getNameText()->isVisible()) << c.kind;
            continue;
        }
        EXPECT_FALSE(seat->getNameText()->isVisible()) << c.kind << ": the name hides";
        EXPECT_EQ(prompt->isVisible(), c.after != Hidden) << c.kind;
        if (c.after != Hidden) {
            EXPECT_EQ(frameOf(prompt), sh::SH_PROMPT_IMAGES[c.kind]);
            EXPECT_EQ(prompt->getOpacity(), 255);
        }
        // The name is looked at on both sides of its return: with 2.5 s hidden, at 2.4 s it is
        // still away and at 2.6 s it is back.
        harness->advance(CardTableSeatNode::kNameHidden - 0.1f);
        EXPECT_FALSE(seat->getNameText()->isVisible()) << c.kind;
        harness->advance(0.2f);
        EXPECT_TRUE(seat->getNameText()->isVisible()) << c.kind << ": back after 2.5 s";
        // Adds 3 - 2.5 + 0.1 = 0.6 s to the 2.6 s already gone, so the prompt is judged at 3.2 s,
        // just after a 3 s fade has ended.
        harness->advance(CardTableSeatNode::kPromptFade - CardTableSeatNode::kNameHidden + 0.1f);
        if (c.after == Fades) {
            EXPECT_LT(prompt->getOpacity(), 10) << c.kind << ": faded over 3 s";
        }
        if (c.after == Stays) {
            EXPECT_TRUE(prompt->isVisible() && prompt->getOpacity() == 255) << c.kind;
        }
        seat->removeFromParent();
    }
    // A give-up state shows the give-up prompt and the mask.
    auto* seat = add(SHUIPlayerNode::create());
    seat->setState(2);
    EXPECT_TRUE(seat->isVisible());
    EXPECT_TRUE(seat->getMaskSprite()->isVisible());
    EXPECT_EQ(frameOf(seat->getPromptSprite()), sh::SH_PROMPT_IMAGES[0]);
    // The mask only darkens the head: a word of its own (it read 掉线, the line dropped) would lie
    // over the head's.
    std::ifstream captions(QIX_SOURCE_DIR "/Resources/captions.json");
    // Loads the game's own caption table first, so that the mask's picture is judged by the
    // captions the game uses.
    ASSERT_TRUE(missingart::setCaptionTable(std::string(std::istreambuf_iterator<char>(captions), {})));
    EXPECT_TRUE(missingart::isPlain(frameOf(seat->getMaskSprite()))) << frameOf(seat->getMaskSprite());
    missingart::reset();
}

TEST_F(SHTableNodesTest, ANewPromptTakesOverTheFadeAndTheNameOfTheLastOne)
{
    // A second prompt 2 s after the first: the first one's timer must not bring the name back
    // half a second later, nor its fade empty the new picture.
    auto* seat = add(SHUIPlayerNode::create());
    seat->setName("robot");
    seat->showPrompt(2);
    harness->advance(2.0f);
    seat->showPrompt(4);
    // Now 3 s after the first prompt and 1 s after the second. The first one's fade would be
    // finished here, while an even 3 s fade begun with the second leaves about 170 of 255.
    harness->advance(1.0f);
    EXPECT_FALSE(seat->getNameText()->isVisible()) << "hidden for 2.5 s from the newer prompt";
    EXPECT_GT(seat->getPromptSprite()->getOpacity(), 100) << "the newer prompt fades on its own clock";
    EXPECT_EQ(frameOf(seat->getPromptSprite()), sh::SH_PROMPT_IMAGES[4]);
    // Now 2.6 s after the second prompt, just past its own 2.5 s without the name.
    harness->advance(1.6f);
    EXPECT_TRUE(seat->getNameText()->isVisible());
}

TEST_F(SHTableNodesTest, TheWinnersFrameFitsTwoToFiveCardsWithTheMarkOnItsRightEdge)
{
    // Runs past both ends of the valid range: counts below 2 or above 5 must show neither frame
    // nor mark.
    for (int count = -1; count <= 7; ++count) {
        auto* hand = add(SHHandCardNode::create());
        hand->showHandFrame(count);
        const bool framed = count >= 2 && count <= 5;
        EXPECT_EQ(hand->isFrameShown(), framed) << count;
        EXPECT_EQ(hand->getWinMark()->isVisible(), framed) << count;
        if (framed) {
            Node* frame = hand->getFrame();
            EXPECT_EQ(frameOf(frame), sh::frameImage(count));
            // The frame's position plus half its width is its right edge, given that it is placed
            // by its middle; the mark sits there at the same height.
            EXPECT_EQ(hand->getWinMark()->getPosition(),
                      Vec2(frame->getPositionX() + frame->getContentSize().width / 2, frame->getPositionY()));
        }
        // Called for the unframed counts too, so a reset with nothing shown has to work as well.
        hand->reset();
        EXPECT_FALSE(hand->isFrameShown());
    }
}

TEST_F(SHTableNodesTest, RaiseStepsStopAtTheMaximumAndLockOnceTheFifthCardIsOut)
{
    auto* raise = add(SHChipOperatorNode::create());
    raise->setDelegate(&delegate);
    // The panel's frame stands behind all five buttons, not as a box behind one of them.
    raise->setPosition(Vec2(930, 180));
    raise->setVisible(true);
    // The lower left and upper right corners are enough to prove that an upright button lies
    // wholly inside the frame.
    const Rect frame = nodebounds::ownWorldRect(ui::Helper::seekNodeByName(raise, "Sprite_jiazhu"));
    for (int tag = 101; tag <= 105; ++tag) {
        const Rect button = nodebounds::ownWorldRect(raise->getButton(tag));
        EXPECT_TRUE(frame.containsPoint(button.origin) &&
                    frame.containsPoint(Vec2(button.getMaxX(), button.getMaxY())))
            << "button " << tag;
    }
    receive("16@15&0&5&0&18&18&1");
    raise->setValue(10);
    // Value 10, base bet 5, call 5, maximum 18.
    struct Step {
        int tag;
        const char* value;
    } steps[] = {{101, "15.00"}, {101, "15.00"}, {102, "15.00"}, {103, "18.00"},
                 {105, "10.00"}, {102, "10.00"}, {101, "15.00"}};
    for (const Step& s : steps) {
        press(raise, raise->getButton(s.tag));
        EXPECT_EQ(raise->getValueText(), s.value) << s.tag;
    }
    // The first confirm uses up the turn, so the second press finds nothing open and sends
    // nothing.
    press(raise, raise->getButton(104));
    press(raise, raise->getButton(104));
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!16@15.00$$"})) << "one confirm per turn";

    // The fifth card: only confirm works.
    receive("15@0&0,14,15,16,17;1,27,28,29,30");
    // Opens a new turn, as the confirm above closed the last one; without it the confirm below
    // would send nothing.
    receive("16@15&0&5&0&18&18&1");
    raise->setValue(10);
    for (int tag : {101, 102, 103, 105}) {
        press(raise, raise->getButton(tag));
        EXPECT_EQ(raise->getValueText(), "10.00") << tag;
    }
    press(raise, raise->getButton(104));
    EXPECT_EQ(sent().back(), "!^^!16@10.00$$");
    // A value above the maximum is never confirmed.
    receive("16@15&0&5&0&18&18&1");
    raise->setValue(20);
    press(raise, raise->getButton(104));
    // Still the two confirms of 15.00 and 10.00; the 20 was held back because the maximum is 18.
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(SHTableNodesTest, ActionPanelButtonsFollowTheModeAndFollowIsRefusedBelowTheCall)
{
    auto* panel = add(SHMainOperatorNode::create());
    panel->setDelegate(&delegate);
    // The same button changes its meaning with the mode: 102 is the show-hand in mode 2, follow in
    // mode 3 and keep in mode 1. A handler therefore has to go by the mode as well as the tag.
    struct Case {
        int mode;
        std::vector<std::string> titles; // buttons 101 to 104; "" hidden
    } cases[] = {{0, {"", "", "", ""}},
                 {1, {"换底牌", "不换", "", ""}},
                 {2, {"弃牌", "梭哈", "", ""}},
                 {3, {"弃牌", "跟注", "", ""}},
                 {4, {"弃牌", "跟注", "加注", ""}},
                 {5, {"弃牌", "过牌", "加注", ""}},
                 {6, {"弃牌", "开牌", "加注", "梭哈"}},
                 {7, {"弃牌", "跟注", "梭哈", ""}}};
    for (const Case& c : cases) {
        panel->setMode(c.mode);
        for (int i = 0; i < 4; ++i) {
            ui::Button* button = panel->getButton(101 + i);
            EXPECT_EQ(button->isVisible(), !c.titles[i].empty()) << c.mode << " " << i;
            if (button->isVisible()) {
                EXPECT_EQ(button->getTitleText(), c.titles[i]) << c.mode << " " << i;
            }
        }
    }
    // The number is stored although no layout belongs to it, and the buttons keep what mode 7 gave
    // them.
    panel->setMode(9);
    EXPECT_EQ(panel->getMode(), 9);
    EXPECT_EQ(panel->getButton(101)->getTitleText(), "弃牌") << "an unknown mode changes no button";

    // Call 30 with a show-hand amount of 20: follow sends nothing and the turn stays open; the
    // give-up still goes out, once.
    receive("16@15&0&30&0&60&20&1");
    panel->setMode(4);
    // Being refused must not use up the turn, or the player could no longer give up; the presses
    // on 101 below rely on that.
    press(panel, panel->getButton(102));
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(delegate.isActionOpen());
    press(panel, panel->getButton(101));
    press(panel, panel->getButton(101));
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!16@-1.00$$"}));
    // Mode 2 sends the show-hand amount; mode 1 the change ("1") or the keep ("0"), once.
    receive("16@15&0&30&0&30&30&1");
    panel->setMode(2);
    press(panel, panel->getButton(102));
    // Opens the offer to change the hole card, which is answered with a 32@ message instead of a
    // 16@ one.
    receive("31@5");
    panel->setMode(1);
    press(panel, panel->getButton(102));
    // The keep has already answered the offer, so the change pressed after it sends nothing.
    press(panel, panel->getButton(101));
    EXPECT_EQ(sent(), (std::vector<std::string>{"!^^!16@-1.00$$", "!^^!16@30.00$$", "!^^!32@0$$"}));
}

} // namespace
