// Both grab tables, headless, several hands in a row fed through the table's delegate (the
// connection is a scripted peer that only answers the login): a won hand; a lost hand whose result
// comes twice and whose next table comes while the result is still open; a hand in which the
// player does nothing until every clock has run out, the show clocks start at 0 s and a regroup
// comes while the show button still waits for its delay; and a last ordinary hand. After each hand
// nothing of it is on the table, and nothing of it comes up later.
#include "NN/NNGameScene.h"
#include "YE/YEGameScene.h"
#include "2d/ProgressTimer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "common/Cards/CardImages.h"
#include "support/DelegateFeed.h"
#include "support/HeadlessTableFixture.h"
#include "ui/ListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// One hand of the table of rounds. Seats: 0 阿强, 1 the player, 2 小美 (who grabs last and is the
// banker), 3 老王.
struct GrabRound {
    const char* what;
    bool playerActs;   // grabs, picks the third multiple and shows; otherwise does nothing
    int clock;         // seconds of the grab and bet clocks
    int showClock;     // seconds of the show clocks
    const char* hands; // the four seats' "cards#type", ';' between them
    const char* result; // the result's rows
    int results;       // how often the result comes
    enum End { Continue, NextTableAtOnce, RegroupDuringShowDelay } end;
};

struct NiuNiu {
    using Table = NNGameScene;
    static constexpr int kCards = 5;
    static const std::vector<GrabRound>& rounds()
    {
        static const std::vector<GrabRound> table = {
            {"won", true, 10, 10, "2,16,30,48,26#0;5,18,38,47,9#7;15,29,44,6,21#4;4,32,49,42,20#10",
             "0#阿强#0#2#-2#0;1#demo#0#3#6#7;2#小美#1#0#-7#4;3#老王#0#1#3#10", 1, GrabRound::Continue},
            {"lost, its result twice", true, 10, 10, "5,18,38,47,9#7;2,16,30,48,26#0;4,32,49,42,20#10;15,29,44,6,21#4",
             "0#阿强#0#2#-6#7;1#demo#0#3#-9#0;2#小美#1#0#18#10;3#老王#0#1#-3#4", 2, GrabRound::NextTableAtOnce},
            {"the clocks run out", false, 2, 0, "", "", 0, GrabRound::RegroupDuringShowDelay},
            {"won again", true, 10, 10, "2,16,30,48,26#0;5,18,38,47,9#7;15,29,44,6,21#4;4,32,49,42,20#10",
             "0#阿强#0#2#-2#0;1#demo#0#3#6#7;2#小美#1#0#-7#4;3#老王#0#1#3#10", 1, GrabRound::Continue},
        };
        return table;
    }
    static bool handShows(Table* table, int v)
    {
        NNHandCardNode* plain = table->getHandNode(v);
        for (int c = 0; c < kCards; ++c)
            if (plain->getCardSprite(c)->isVisible())
                return true;
        return plain->getNoNiuEffect().isVisible() || table->getNiuHandNode(v)->isVisible();
    }
    static Node* card(Table* table, int v, int c) { return table->getHandNode(v)->getCardSprite(c); }
};

struct SanGong {
    using Table = YEGameScene;
    static constexpr int kCards = 3;
    static const std::vector<GrabRound>& rounds()
    {
        static const std::vector<GrabRound> table = {
            {"won", true, 10, 10, "3,23,52#3;4,18,39#9;28,43,25#6;11,38,13#11",
             "0#阿强#0#2#-2#3;1#demo#0#3#6#9;2#小美#1#0#-7#6;3#老王#0#1#3#11", 1, GrabRound::Continue},
            {"lost, its result twice", true, 10, 10, "4,18,39#9;3,23,52#3;11,38,13#11;28,43,25#6",
             "0#阿强#0#2#-6#9;1#demo#0#3#-9#3;2#小美#1#0#18#11;3#老王#0#1#-3#6", 2, GrabRound::NextTableAtOnce},
            {"the clocks run out", false, 2, 0, "", "", 0, GrabRound::RegroupDuringShowDelay},
            {"won again", true, 10, 10, "3,23,52#3;4,18,39#9;28,43,25#6;11,38,13#11",
             "0#阿强#0#2#-2#3;1#demo#0#3#6#9;2#小美#1#0#-7#6;3#老王#0#1#3#11", 1, GrabRound::Continue},
        };
        return table;
    }
    static bool handShows(Table* table, int v)
    {
        YEHandCardNode* hand = table->getHandNode(v);
        for (int c = 0; c < kCards; ++c)
            if (hand->getCardSprite(c)->isVisible())
                return true;
        return hand->getEffect(0).isVisible() || hand->getEffect(1).isVisible() || hand->getEffect(2).isVisible();
    }
    static Node* card(Table* table, int v, int c) { return table->getHandNode(v)->getCardSprite(c); }
};

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

template <class Game> class GrabRoundsTest : public HeadlessTableFixture {
protected:
    using Table = typename Game::Table;
    GrabRoundsTest() : HeadlessTableFixture("QIX_GRAB_PNG_DIR") {}

    void SetUp() override
    {
        HeadlessTableFixture::SetUp();
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(qixpeer::parseScenario("timeout 120\n[server grab]\nport 0\nexpect_timeout 60\n"
                                           "expect 1@*&demo\nsend 1@0&demo&0&1000&R&0.05&1\n",
                                           scenario, error))
            << error;
        startPeer(scenario, "grab");
        Scene* scene = Table::createScene();
        harness->runScene(scene);
        harness->step();
        table = dynamic_cast<Table*>(scene->getChildren().at(0));
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(stepUntil([&] { return table->getGroupingHint()->isVisible(); })) << "the login";
    }

    void serve(const std::string& text) { ASSERT_TRUE(feedMessage(*table->getDelegate(), text)); }
    void wait(float seconds) { harness->advance(seconds, 1.0f / 60); }
    void tap(Node* node)
    {
        ASSERT_NE(node, nullptr);
        harness->tap(node->convertToWorldSpaceAR(Vec2::ZERO));
        harness->step();
    }

    // Nothing of a hand on the table: no seat, clock, prompt, chip, bet, card, type, mark, panel,
    // button, hint or result.
    void expectNothingOfAHand(const std::string& when)
    {
        SCOPED_TRACE(when);
        for (int v = 0; v < 5; ++v) {
            SCOPED_TRACE("view seat " + std::to_string(v));
            auto* seat = table->getSeatNode(v);
            EXPECT_FALSE(seat->isVisible());
            EXPECT_FALSE(seat->isCounting());
            EXPECT_FALSE(seat->getRing()->isVisible());
            EXPECT_FALSE(seat->getPrompt()->isVisible());
            EXPECT_FALSE(seat->isScheduled("updateClock"));
            EXPECT_FALSE(table->betLabel(v)->isVisible());
            EXPECT_FALSE(table->chipIcon(v)->isVisible());
            EXPECT_FALSE(Game::handShows(table, v));
        }
        EXPECT_FALSE(table->getBankerMark()->isVisible());
        EXPECT_FALSE(table->getShowButton()->isVisible());
        EXPECT_FALSE(table->getOpenHint()->isVisible());
        EXPECT_FALSE(table->getBetWaitHint()->isVisible());
        EXPECT_FALSE(table->getGrabPanel()->isVisible());
        EXPECT_FALSE(table->getMultiplePanel()->isVisible());
        EXPECT_FALSE(table->getResultLayer()->isVisible());
        EXPECT_EQ(table->getOutCardLayer()->getChildrenCount(), 0u) << "no card in flight";
    }

    // The hand's table: four seats, each record listing one card only.
    void serveTable()
    {
        serve("10@0&0&1&1000&1&-1&r1#阿强#1#0#0#0#0#0#广东;demo#demo#1#0#0#0#0#0#本地;r2#小美#1#0#0#0#0#0#上海;"
              "r3#老王#1#0#0#0#0#0#北京");
    }

    void playRound(const GrabRound& round)
    {
        SCOPED_TRACE(round.what);
        const std::string clock = std::to_string(round.clock);
        const int shows = sentCount("!^^!19@$$");
        serveTable();
        for (int v = 0; v < 5; ++v)
            EXPECT_FALSE(Game::handShows(table, v)) << "view seat " << v << " after the table state";
        EXPECT_FALSE(table->getResultLayer()->isVisible());
        EXPECT_FALSE(table->getBankerMark()->isVisible());
        EXPECT_FALSE(table->getShowButton()->isVisible());

        // The grab: the player's own turn, then 小美 grabs and is the banker.
        serve("12@" + clock + "&1");
        EXPECT_TRUE(table->getGrabPanel()->isVisible());
        if (round.playerActs) {
            const int grabs = sentCount("!^^!12@1$$");
            tap(table->getGrabPanel()->getChildByTag(701));
            EXPECT_EQ(sentCount("!^^!12@1$$"), grabs + 1);
        } else {
            wait(static_cast<float>(round.clock) + 0.5f);
            EXPECT_FALSE(table->getSeatNode(0)->isCounting());
            EXPECT_FALSE(table->getSeatNode(0)->getRing()->isVisible());
        }
        serve(std::string("13@1&") + (round.playerActs ? "1" : "0"));
        EXPECT_FALSE(table->getGrabPanel()->isVisible());
        serve("12@" + clock + "&2");
        serve("13@2&1");
        EXPECT_TRUE(table->getBankerMark()->isVisible());

        // The bets: the robots' list names seat 0 many times, which flies one chip.
        serve("14@" + clock + "&1,2,3,4,5");
        EXPECT_TRUE(table->getMultiplePanel()->isVisible());
        std::string list = "16@";
        for (int i = 0; i < 250; ++i)
            list += "0#2;";
        serve(list + "3#1");
        int flying = 0;
        for (Node* child : table->getSeatNode(4)->getChildren())
            flying += child->getTag() == 77 ? 1 : 0;
        EXPECT_EQ(flying, 1) << "one chip for seat 0's bet";
        if (round.playerActs) {
            const int bets = sentCount("!^^!15@3.00$$");
            tap(table->getMultiplePanel()->getChildByTag(803));
            EXPECT_EQ(sentCount("!^^!15@3.00$$"), bets + 1);
            serve("15@1&3.00");
        } else {
            wait(static_cast<float>(round.clock) + 0.5f);
            EXPECT_FALSE(table->getSeatNode(0)->isCounting());
            serve("15@1&1.00");
        }
        EXPECT_FALSE(table->getMultiplePanel()->isVisible());

        // The deal: cards of the seats that were not listed show their backs, whatever the last
        // hand showed there.
        const std::vector<std::string> hands = split(round.hands, ';');
        const std::string own = round.hands[0] ? hands[1] : std::string("1,2,3,4,5#0");
        serve("51@1#0#" + own + "#0");
        serve("17");
        wait(0.14f * 4 * Game::kCards + 0.3f);
        for (int c = 0; c < Game::kCards; ++c) {
            auto* card = dynamic_cast<Sprite*>(Game::card(table, 4, c));
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(card->isVisible());
            EXPECT_EQ(card->getSpriteFrame()->getName(), CARD_IMAGES[0]) << "seat 0's card " << c;
        }

        // The show turn.
        serve("18@" + std::to_string(round.showClock));
        for (int v = 0; v < 5; ++v)
            if (round.showClock == 0) {
                EXPECT_FALSE(table->getSeatNode(v)->getRing()->isVisible()) << "a clock of 0 s shows no ring";
                EXPECT_FALSE(table->getSeatNode(v)->isScheduled("updateClock"));
            }
        if (round.end == GrabRound::RegroupDuringShowDelay) {
            wait(0.5f);
            const int readies = sentCount("!^^!101@$$");
            serve("60@0");
            EXPECT_EQ(sentCount("!^^!101@$$"), readies + 1);
            wait(2.5f);
            expectNothingOfAHand("2.5 s after the regroup");
            EXPECT_TRUE(table->getGroupingHint()->isVisible());
            tap(table->getShowButton());
            EXPECT_EQ(sentCount("!^^!19@$$"), shows) << "no show without a hand";
            return;
        }
        if (round.playerActs) {
            EXPECT_TRUE(stepUntil([&] { return table->getShowButton()->isVisible(); }));
            EXPECT_TRUE(table->getOpenHint()->isVisible());
            tap(table->getShowButton());
            EXPECT_EQ(sentCount("!^^!19@$$"), shows + 1);
        }
        serve("19@1#" + hands[1] + "#0");
        std::string all = "20@";
        std::string settlement = "22@";
        const std::vector<std::string> rows = split(round.result, ';');
        for (int seat = 0; seat < 4; ++seat) {
            const std::string record = std::to_string(seat) + "#" + split(rows[static_cast<size_t>(seat)], '#')[4] + "#" +
                                       hands[static_cast<size_t>(seat)] + "#0";
            settlement += (seat ? ";" : "") + record;
            if (seat != 1)
                all += std::string(all.size() > 3 ? ";" : "") + std::to_string(seat) + "#0#" +
                       hands[static_cast<size_t>(seat)] + "#0";
        }
        serve(all);
        serve(settlement);
        EXPECT_FALSE(table->getOpenHint()->isVisible()) << "the settlement hides the phase hints";
        for (int n = 0; n < round.results; ++n)
            serve(std::string("60@1&") + round.result);
        wait(0.7f);
        EXPECT_TRUE(table->getResultLayer()->isVisible());
        for (int c = 0; c < GrabResultLayer::COLUMNS; ++c)
            EXPECT_EQ(table->getResultLayer()->getList(static_cast<GrabResultLayer::Column>(c))->getItems().size(), 4u)
                << "column " << c << ": one row per player";
        EXPECT_TRUE(Game::handShows(table, 0));
        EXPECT_TRUE(table->getBankerMark()->isVisible());
        EXPECT_FALSE(table->getOpenHint()->isVisible()) << "the open hint waits for no delay after the result";
        if (round.end == GrabRound::NextTableAtOnce)
            return; // the next hand's table state comes over the open result
        const int readies = sentCount("!^^!101@$$");
        tap(table->getResultLayer()->getContinueButton());
        EXPECT_EQ(sentCount("!^^!101@$$"), readies + 1);
        expectNothingOfAHand("after continue");
        wait(1.5f);
        expectNothingOfAHand("1.5 s after continue");
    }

    Table* table = nullptr;
};

using Games = ::testing::Types<NiuNiu, SanGong>;
TYPED_TEST_SUITE(GrabRoundsTest, Games);

TYPED_TEST(GrabRoundsTest, HandAfterHandLeavesNothingOfTheLastOne)
{
    for (const GrabRound& round : TypeParam::rounds()) {
        this->playRound(round);
        if (this->HasFatalFailure())
            return;
    }
    // The stake leaves the gold when it is placed; the settlement brings the seat's win.
    EXPECT_EQ(this->table->labelText("Text_gold"), "1003.00") << "1000 - 3 + 6";
}

} // namespace
