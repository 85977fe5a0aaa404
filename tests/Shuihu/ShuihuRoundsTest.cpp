// Round after round at the slot against the scripted peer: a win taken and replayed, a loss whose
// result comes twice, a win doubled up (its dice reply twice) and brought back, the bonus ring and
// a part switch from the server, all at level 5.  After each round nothing of the one before is on
// the table, and what the panel shows is what the next spin sends.
#include "ShuihuSceneFixture.h"

#include "2d/Sprite.h"
#include "common/PublicUI/UIWaiting.h"

#include <cstdio>

using namespace cocos2d;

namespace {
const char* kTwoLines = "8,8,8,8,1,5,5,5,2,3,7,2,7,1,6";
const char* kNoWin = "2,8,8,7,1,2,6,5,5,1,8,1,5,7,3";
const char* kWildRun = "7,8,7,8,7,0,0,0,1,2,8,7,8,7,8";

std::string script()
{
    std::string s = "set gold 5000\n"
                    "on 10 set bet {0}\n"
                    "on 10 mul bet -9\n"
                    "on 10 add gold {bet}\n";
    s += std::string("on 10 when n=0 add gold 12\non 10 when n=0 send 10@") + kTwoLines + "&12&{gold}&0\n";
    // The loss's result comes twice.
    s += std::string("on 10 when n=1 send 10@") + kNoWin + "&0&{gold}&0\n";
    s += std::string("on 10 when n=1 send 10@") + kNoWin + "&0&{gold}&0\n";
    s += std::string("on 10 when n=2 add gold 12\non 10 when n=2 send 10@") + kTwoLines + "&12&{gold}&0\n";
    s += std::string("on 10 when n=3 add gold 5\non 10 when n=3 send 10@") + kWildRun + "&5&{gold}&1\n";
    s += std::string("on 10 when n=4 send 10@") + kNoWin + "&0&{gold}&0\n";
    s += "on 10 add n 1\n"
         "on 7 send 7@bibei&{gold}\n"
         // Big wins twice the stake; the reply comes twice.
         "on 20 set stake {sum0}\n"
         "on 20 add gold {stake}\n"
         "on 20 mul stake 2\n"
         "on 20 send 20@5,6&2&{stake}&{gold}\n"
         "on 20 send 20@5,6&2&{stake}&{gold}\n"
         "on 11 add gold 2\n"
         "on 11 send 11@1,2,3,4&0&3&2&2&{gold}&0\n"
         // The ranking button is answered by the server switching the part back to the slot.
         "on 30 send 7@slot&{gold}\n";
    return s;
}

std::string printed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
} // namespace

class ShuihuRoundsTest : public ShuihuSceneFixture {
protected:
    BibeiLayer* dice() const { return game() ? game()->getDoubleUpLayer() : nullptr; }
    MaliLayer* ring() const { return game() ? game()->getBonusLayer() : nullptr; }

    void spinAndSettle()
    {
        tapOp(4);
        ASSERT_TRUE(waitForServer([this] { return slot() && slot()->getState() == ShuihuLayer::kSpinning; }));
        ASSERT_TRUE(stepUntil([this] { return !slot() || slot()->getState() == ShuihuLayer::kIdle ||
                                              slot()->getState() == ShuihuLayer::kToBonus; }));
    }
    void tapDiceButton(const char* name)
    {
        Node* groups[] = {dice()->getPanel()->getChoiceGroup(), dice()->getPanel()->getStakeGroup()};
        for (Node* group : groups)
            if (Node* button = group->getChildByName(name)) {
                tapNode(button);
                return;
            }
        ADD_FAILURE() << "no " << name;
    }

    // Nothing of the last round: no part layer but the slot, no frame, line or rolling reel, no
    // waiting indicator; the bet as chosen, the room, the score and the win since entry of the
    // server's last gold.
    void expectCleanSlot(const std::string& score, int mode)
    {
        ASSERT_NE(slot(), nullptr);
        EXPECT_EQ(dice(), nullptr);
        EXPECT_EQ(ring(), nullptr);
        for (int cell = 0; cell < 15; ++cell) {
            EXPECT_FALSE(slot()->getFrame(cell)->isVisible()) << "frame " << cell;
            EXPECT_FALSE(slot()->getReel(cell)->isRolling()) << "reel " << cell;
        }
        for (int line = 1; line <= 9; ++line)
            EXPECT_FALSE(slot()->getLineSprite(line)->isVisible()) << "line " << line;
        EXPECT_EQ(slot()->getChildByTag(UIWaiting::kTag), nullptr);
        EXPECT_EQ(label("Text_yazhu"), "5");
        EXPECT_EQ(label("Text_zongyazhu"), "45");
        EXPECT_EQ(label("Text_room"), "Shuihu one");
        EXPECT_EQ(label("Text_defen"), score);
        EXPECT_EQ(panel()->getMode(), mode);
        const ShuihuPlayerInfo* player = delegate()->getPlayerInfo();
        EXPECT_EQ(label("Text_shuying"), printed(player->getGold() - 5000));
    }
};

TEST_F(ShuihuRoundsTest, EveryRoundStartsFromACleanTableAndSpinsAtTheShownLevel)
{
    startPeer(script());
    enterSlot();
    tapOp(2); // the highest level, 5
    struct Round {
        const char* name;
        std::function<void()> play;
        const char* score; // on the panel afterwards
        int mode;
        double gold;       // the server's gold afterwards
    };
    const Round rounds[] = {
        {"a win taken, then its display replayed",
         [this] {
             spinAndSettle();
             EXPECT_EQ(label("Text_defen"), "12");
             tapOp(4); // take the score
             tapTag(UIShuihuNode::kReplay);
             EXPECT_EQ(slot()->getState(), ShuihuLayer::kShowingWin);
             ASSERT_TRUE(stepUntil([this] { return slot()->getState() == ShuihuLayer::kIdle; }));
         },
         "0", UIShuihuNode::kIdle, 4967},
        {"a loss whose result comes twice", [this] { spinAndSettle(); }, "0", UIShuihuNode::kIdle, 4922},
        {"a win doubled up in full, won (its dice reply twice) and brought back",
         [this] {
             spinAndSettle();
             tapOp(3);
             ASSERT_TRUE(waitForServer([this] { return dice() != nullptr; }));
             ASSERT_TRUE(stepUntil([this] { return dice()->getPanel()->getMode() == UIBibeiNode::kChoosing; }));
             tapDiceButton("Button_da");
             EXPECT_EQ(sentCount("!^^!20@12.000000&2$$"), 1);
             ASSERT_TRUE(waitForServer([this] { return receivedStarting("20@") == 2; }));
             ASSERT_TRUE(stepUntil([this] { return dice()->getPanel()->getMode() == UIBibeiNode::kStaking; }));
             EXPECT_EQ(dice()->getResultStrip()->getResults().size(), 11u) << "one result, shown once";
             tapDiceButton("Button_defen");
         },
         "24", UIShuihuNode::kWinWaiting, 4901},
        {"the bonus ring",
         [this] {
             tapOp(4); // take the brought-back score first
             spinAndSettle();
             ASSERT_TRUE(stepUntil([this] { return ring() != nullptr; }));
             ASSERT_TRUE(stepUntil([this] { return slot() != nullptr; }));
         },
         "7", UIShuihuNode::kWinWaiting, 4863},
        {"the score taken, then a part switch from the server",
         [this] {
             tapOp(4);
             slot()->setName("before the switch"); // a new layer may take the old one's address
             tapTag(UIShuihuNode::kRank);
             ASSERT_TRUE(waitForServer([this] { return slot() && slot()->getName() != "before the switch"; }));
         },
         "0", UIShuihuNode::kIdle, 4863},
        {"a loss", [this] { spinAndSettle(); }, "0", UIShuihuNode::kIdle, 4818},
    };
    int spins = 0;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        const int sentBefore = sentCount("!^^!10@5&9$$");
        round.play();
        if (HasFatalFailure())
            return;
        spins += sentCount("!^^!10@5&9$$") - sentBefore;
        harness->step();
        EXPECT_DOUBLE_EQ(delegate()->getPlayerInfo()->getGold(), round.gold);
        expectCleanSlot(round.score, round.mode);
    }
    // Every spin went out at the level shown, none at another.
    EXPECT_EQ(spins, 5);
    for (const std::string& line : sent())
        if (line.compare(0, 7, "!^^!10@") == 0) {
            EXPECT_EQ(line, "!^^!10@5&9$$");
        }
    EXPECT_TRUE(logged("a dice result with no bet waiting is ignored"));
    finishPeer();
}
