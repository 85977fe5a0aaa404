// Hand after hand at one table: a won hand as the landlord, a lost one against a robot landlord
// and one in which the player lets the clock run out, with a settlement sent twice; when the next
// hand is dealt nothing of the one before is on the table: no played cards, prompts, badges,
// warning lights, landlord heads, clocks, animations, settlement or figures.
#include "DDZTableFixture.h"

#include "2d/Sprite.h"
#include "DDZ/DDZAutoNode.h"
#include "DDZ/DDZOperatorNode.h"
#include "DDZ/DDZSeatNodes.h"
#include "DDZ/DDZUIResultLayer.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "renderer/Texture2D.h"
#include "ui/Helper.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

using DDZHandAfterHandTest = DDZTableFixture;

// Feeds three complete hands to the table as plain server commands, with pauses where time has to
// pass, and deals a new hand after each. The first deal supplies the reference: the number of the
// table's children and the picture of a player who is no landlord. After every later deal the
// table is compared with it at the same moment, so whatever a hand left behind shows as a
// difference. The hands share one table and run in order, so leftovers can also pile up from one
// to the next.
const char kSeats[] = "demo#10001#0#1#0#0#0#0#0#1#127.0.0.1;robot1#20001#0#1#0#0#0#0#0#1#127.0.0.1;"
                      "robot2#20002#0#1#0#0#0#0#0#1#127.0.0.1";

struct Hand {
    // Names the hand in the trace of a failed check.
    const char* what;
    std::vector<std::string> commands; // "+S" lets S seconds pass
};

// Tells pictures apart by the path of their texture. A null node, a node that is no sprite and a
// sprite without a texture all give an empty string.
std::string picture(Node* sprite)
{
    auto* s = dynamic_cast<Sprite*>(sprite);
    return s && s->getTexture() ? s->getTexture()->getPath() : std::string();
}

TEST_F(DDZHandAfterHandTest, NothingOfAHandOutlivesIt)
{
    const std::string deal = "12@1&0&1#17;1#17;1#17";
    const std::string settlementWon =
        "60@1&100#300#0#0#1#0#12&0#10001#1#1#3600;1#20001#0#0#-1800;2#20002#0#0#-1800";
    // Each hand leaves different things to clear. The coins follow the settlements: 5000 + 3600 =
    // 8600 for seat 0 in the first hand, then 8600 - 200 = 8400 in the second. In the third, each
    // +16 outlasts the 15 given with the turn, and trusteeship is still on when the hand ends. Its
    // second settlement arrives 0.3 s after the first, while that one may still be on show.
    const Hand hands[] = {
        {"won as the landlord, bid 3 and doubled, a spring",
         {"15@15&0&0&0", "+0.5", "16@0&300", "16@1&0", "16@2&0", "19@0#54,15,16", "17@15&0", "18@0&1", "18@1&0",
          "18@2&0", "24@15&0&0", "+0.5", "25@1&0&1,14&2&2&1&0&18&1&2", "24@15&1&0&1,14&2&2&1&0",
          "25@1&1&-1&0&0&0&0&17&1&2", "24@15&2&0&1,14&2&2&1&0", "25@1&2&-1&0&0&0&0&17&1&2", "+1",
          "26@0#1#0#12", "27@1#3200#17#17,18,19,20,21,22,23,24,25,26,28,29,30,31,32,33,34;0#8600#0#", settlementWon,
          "+1"}},
        {"lost against robot 1, who plays down to two cards",
         {"15@15&1&0&0", "16@1&200", "15@15&2&200&0", "16@2&0", "15@15&0&200&0", "+0.5", "16@0&0",
          "19@1#54,15,16", "17@15&1", "18@1&0", "24@15&1&0", "25@1&1&17,30&2&2&4&0&2&1&2", "+1.5",
          "24@15&2&1&17,30&2&2&4&0", "25@1&2&-1&0&0&0&0&17&1&2", "24@15&0&1&17,30&2&2&4&0", "+0.5",
          "25@1&0&-1&0&0&0&0&20&1&2", "25@1&1&31,44&2&2&5&0&0&1&2", "26@1#0#0#2",
          "27@0#8400#17#1,2,3,4,5,6,7,8,9,10,11,12,13,14,27,40,53;2#3000#17#35,36,37,38,39,41,42,43,44,45,46,47,48,49,50,51,52;1#3600#0#",
          "60@1&100#200#0#0#0#0#2&0#10001#0#0#-200;1#20001#1#0#400;2#20002#0#0#-200", "+1"}},
        {"the player does nothing until the clock runs out; the settlement comes twice",
         {"15@15&0&0&0", "+16", "16@0&0", "16@1&100", "16@2&0", "19@1#54,15,16", "24@15&1&0",
          "25@1&1&17&1&1&3&0&19&1&2", "24@15&2&1&17&1&1&3&0", "25@1&2&-1&0&0&0&0&17&1&2", "24@15&0&1&17&1&1&3&0",
          "+16", "22@0&1&1", "25@1&0&-1&0&0&0&0&17&1&2", "26@1#0#0#1",
          "60@1&100#100#0#0#0#0#1&0#10001#0#0#-100;1#20001#1#0#200;2#20002#0#0#-100", "+0.3",
          "60@1&100#100#0#0#0#0#1&0#10001#0#0#-100;1#20001#1#0#200;2#20002#0#0#-100", "+1"}},
    };

    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Sends what the server sends for a new hand, in its order: the table state, the own 17 cards,
    // then the deal. It serves both the reference and every later check, so both are taken 3.8 s
    // into a deal.
    const auto startHand = [&] {
        receive("9@");
        receive(std::string("10@0&0&0&5000&0&-1&0&1&100&&0&0&") + kSeats);
        receive("51@1&17&1,2,3,4,5,6,7,8,9,10,11,12,13,14,27,40,53");
        receive(deal);
        harness->advance(3.8f); // the hands are dealt out
    };
    startHand();
    // Taken after the deal, so it includes whatever a freshly dealt table has of its own.
    const ssize_t childrenAtDeal = table->getChildrenCount();
    // Seat 1 stands for all seats here, since nobody is landlord before the first bid.
    const std::string farmerHead = picture(ui::Helper::seekNodeByName(table->getPlayerNode(1), "Sprite_icon"));

    for (const Hand& hand : hands) {
        // A command such as "+0.5" steps 0.5 s of frames; anything else goes to the table as
        // received.
        for (const std::string& command : hand.commands) {
            if (command[0] == '+')
                harness->advance(std::stof(command.substr(1)));
            else
                receive(command);
        }
        // The player goes on; the server starts the next hand.
        startHand();
        SCOPED_TRACE(std::string("after the hand ") + hand.what);
        EXPECT_EQ(table->getChildByName("DDZUIResultLayer"), nullptr) << "the settlement is gone";
        EXPECT_EQ(table->getChildrenCount(), childrenAtDeal) << "no prompt, tip or animation is left";
        EXPECT_EQ(table->getLabelText("Text_jiaofen"), "0");
        EXPECT_EQ(table->getLabelText("Text_beishu"), "1");
        // No turn to bid has been sent for the new hand, so a panel on show would be left from the
        // old one.
        EXPECT_FALSE(table->getOperatorNode()->isShown());
        EXPECT_FALSE(table->getAutoNode()->isVisible());
        for (int seat = 0; seat < 3; ++seat) {
            SCOPED_TRACE("seat " + std::to_string(seat));
            DDZPlayerNode* player = table->getPlayerNode(seat);
            EXPECT_TRUE(table->getOutList(seat)->getCardSprites().empty());
            // The landlord of the last hand had 20 cards before playing; a board not cleared would
            // miss 17.
            EXPECT_EQ(table->getBoard(seat)->getCardSprites().size(), 17u);
            EXPECT_FALSE(ui::Helper::seekNodeByName(player, "Sprite_jiabei")->isVisible()) << "doubled badge";
            EXPECT_FALSE(ui::Helper::seekNodeByName(player, "Sprite_result")->isVisible()) << "prompt";
            EXPECT_TRUE(ui::Helper::seekNodeByName(player, "Text_id")->isVisible()) << "the name shows";
            EXPECT_EQ(picture(ui::Helper::seekNodeByName(player, "Sprite_icon")), farmerHead) << "no landlord yet";
            for (const char* light : {"Node_warnleft", "Node_warnright"})
                EXPECT_EQ(ui::Helper::seekNodeByName(player, light)->getChildrenCount(), 0u) << "warning light";
            // Looked up by its key on the player node, so a timer still running is found even when
            // its clock is hidden.
            EXPECT_FALSE(scheduler->isScheduled("timerTick", player)) << "the seat's turn timer";
            EXPECT_FALSE(table->getClock(seat)->isVisible()) << "the seat's clock";
        }
        // The bottom cards are backs until the next landlord takes them.
        harness->advance(0.5f);
        // Every hand turned up 54, 15 and 16 here, so a value other than 0 would be a card left
        // from it.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(table->getDipaiNode()->getCard(i)->getCard(), 0) << "bottom card " << i;
    }
}

} // namespace
