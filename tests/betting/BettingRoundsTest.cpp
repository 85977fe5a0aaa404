// Both betting tables, headless, several rounds in a row fed through the table's delegate (the
// connection is a scripted peer that only answers the login): a round the player wins; a round the
// player loses, whose result comes a second time during its deal and whose next round starts
// before its run has ended; a round in which the player does nothing until the clock has run
// out; and a last ordinary round. At every new round nothing of the last one is on the table, and
// nothing of it comes up later. The connection's end then stops the heartbeat.
#include "BettingSceneFixture.h"

#include "support/DelegateFeed.h"

#include "2d/Sprite.h"
#include "BJL/BJLHistoryNodes.h"
#include "NN2/NN2HistoryCircleNode.h"

namespace {

// One round of the table of rounds.
struct BettingRound {
    const char* what;
    int area;          // where the player bets 100, or -1 for no bet
    std::string result; // the round's result message
    bool resultTwice;  // the result comes again during the deal
    float runSeconds;  // the time the round is watched before the next one starts
    bool resultShown;  // whether its result panel came up in that time
};

struct Baccarat {
    using Table = BJLGameScene;
    static constexpr int kLights = betting::kBaccaratAreas;
    static constexpr const char* kRoom = "7731";
    static std::string roomState()
    {
        return std::string("5@0&12&3&7731&") + kConfig + "&-9#1000000#0#0&" + kAreas + "&0,0,0,0,0,0,0&5877&e2a1i3a1";
    }
    static std::string newRound() { return std::string("12@5&7731&") + kConfig + "&-9#1000000#0#0&" + kAreas; }
    static std::string update() { return std::string("16@") + kAreas + "&0&1,2,0,0,0,0;2,1,1,0,0,0;0,1,0,0,0,0;;;;"; }
    static std::string sync() { return std::string("17@") + kAreas + "&0&;;;;;;"; }
    static const std::vector<BettingRound>& rounds()
    {
        // The banker wins 7 to 6, but for the second round which the player wins 7 to 6; a bet on the
        // winner is paid one to one.
        static const std::vector<BettingRound> table = {
            {"won", 1, "20@15&e0&67&1,18;33,13;-100;0;100;0;5100;100", false, 6.0f, true},
            {"lost, its result twice, the next round early", 1, "20@15&a0&76&33,13;1,18;100;0;-100;0;5000;0", true, 2.5f, false},
            {"no bet until the clock runs out", -1, "20@15&e0&67&1,18;33,13;0;0;0;0;5000;0", false, 6.0f, true},
            {"won again", 1, "20@15&e0&67&1,18;33,13;-100;0;100;0;5100;100", false, 6.0f, true},
        };
        return table;
    }
    static bool handShows(Table* table)
    {
        BJLOutCardNode* cards = table->getOutCardNode();
        if (!cards->isVisible())
            return false;
        for (const char* hand : {"Panel_xian", "Panel_zhuang"})
            for (Node* card : findNode(cards, hand)->getChildren())
                if (card->isVisible())
                    return true;
        return cards->getDealStep() != 0;
    }
    static bool resultShown(Table* table) { return table->getResultLayer()->isVisible(); }
    // The history strip holds every round, the one cut short too.
    static void expectHistoryOfTheRounds(Table* table)
    {
        using namespace betting;
        EXPECT_EQ(table->getHistoryNode()->strip().entries(),
                  (std::vector<int>{WINNER_BANKER, WINNER_PLAYER, WINNER_BANKER, WINNER_BANKER}));
    }
    static constexpr const char* kAreas = "100000,100000,100000,100000,100000,100000,100000";
};

struct Niuniu {
    using Table = NN2GameScene;
    static constexpr int kLights = betting::kNiuniu2Areas + 1;
    static constexpr const char* kRoom = "8841";
    static std::string roomState() { return std::string("5@0&12&3&8841&") + kConfig + "&-9#1000000#0#0&0&0,0,0,0&9a53"; }
    static std::string newRound() { return std::string("12@5&8841&") + kConfig + "&-9#1000000#0#0&0"; }
    static std::string update() { return "16@1200&0&1,2,0,0,0,0;0,1,1,0,0,0;2,0,0,0,0,0;0,0,1,0,0,0"; }
    static std::string sync() { return "17@2600&0&;;;"; }
    static const std::vector<BettingRound>& rounds()
    {
        // The banker's hand: niu niu; the areas': niu five, niu one, no niu and niu two, so the
        // banker wins every round ("0": no area won).
        static const std::string hands = "13,26,39,52,12,10,0,1;1,15,29,43,5,5,0,0;2,16,30,44,20,1,0,0;"
                                         "3,17,31,45,7,0,0,0;4,18,32,46,10,2,0,0;";
        static const std::vector<BettingRound> table = {
            {"lost", 2, "20@15&0&" + hands + "100;0;-100;0;4900;-100", false, 8.0f, true},
            {"lost, its result twice, the next round early", 0, "20@15&0&" + hands + "100;0;-100;0;4800;-200", true, 5.0f, false},
            {"no bet until the clock runs out", -1, "20@15&0&" + hands + "0;0;0;0;4800;-200", false, 8.0f, true},
            {"lost again", 2, "20@15&0&" + hands + "100;0;-100;0;4700;-300", false, 8.0f, true},
        };
        return table;
    }
    static bool handShows(Table* table)
    {
        if (table->getOutCardLayer()->getChildrenCount() > 0)
            return true;
        for (int k = 0; k < 5; ++k) {
            if (table->getTypedHandNode(k)->isVisible())
                return true;
            for (int c = 0; c < betting::kNiuniu2HandCards; ++c)
                if (table->getHandNode(k)->getCardSprite(c)->isVisible())
                    return true;
        }
        return false;
    }
    static bool resultShown(Table* table) { return table->getResultLayer()->isVisible(); }
    static void expectHistoryOfTheRounds(Table* table) { EXPECT_EQ(table->getHistoryNode()->strip().text(), "0000"); }
};

template <class Game> class BettingRoundsTest : public BettingSceneTest {
protected:
    using Table = typename Game::Table;

    void SetUp() override
    {
        BettingSceneTest::SetUp();
        startPeer("timeout 120\n[server game]\nport 0\nexpect_timeout 60\nexpect 1@701&demo\n"
                  "send 1@demo&10001&0&5000&0&2500\n");
        Scene* scene = Table::createScene();
        harness->runScene(scene);
        harness->step();
        table = dynamic_cast<Table*>(scene->getChildren().at(0));
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(stepUntil([&] { return ownLabel(table->getRootNode(), "Text_myid") == "10001"; })) << "the login";
        serve(Game::roomState());
    }

    void serve(const std::string& text) { ASSERT_TRUE(feedMessage(*table->getDelegate(), text)); }
    void wait(float seconds) { harness->advance(seconds, 1.0f / 30); }

    // Nothing of a round on the table: no chip, bet, total, light, card, hand or result.
    void expectNothingOfARound(const std::string& when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(table->chipSpriteCount(), 0);
        Node* labels = findNode(table->getRootNode(), "layout_chipsin");
        for (int area = 0; area < table->getTableChips().areas(); ++area) {
            EXPECT_EQ(table->getTableChips().total(area), 0) << area;
            EXPECT_EQ(table->getDelegate()->getPlayerInfo().getOwnBet(area), 0) << area;
            EXPECT_FALSE(labels->getChildByTag(1001 + area)->isVisible()) << "own bet of area " << area;
            EXPECT_FALSE(labels->getChildByTag(2001 + area)->isVisible()) << "total of area " << area;
        }
        for (int light = 0; light < Game::kLights; ++light)
            EXPECT_FALSE(table->isAreaLit(light)) << "light " << light;
        EXPECT_FALSE(Game::handShows(table));
        EXPECT_FALSE(Game::resultShown(table));
    }

    void playRound(const BettingRound& round)
    {
        SCOPED_TRACE(round.what);
        serve(Game::newRound());
        expectNothingOfARound("at the new round");
        serve("15@3");
        if (round.area >= 0) {
            Node* root = table->getRootNode();
            harness->tap(centre(harness->find(root, "layout_chipbutton/Button_chip3")));
            harness->step();
            Node* area = harness->find(root, "layout_chipArea/Panel_area" + std::to_string(round.area));
            const std::string bet = std::string("!^^!14@") + Game::kRoom + "&" + std::to_string(round.area) + "&100$$";
            const int bets = countSent(logLines, bet);
            harness->tap(area->convertToWorldSpace(Vec2(area->getContentSize().width / 2, 30)));
            harness->step();
            EXPECT_EQ(countSent(logLines, bet), bets + 1);
            serve("14@1&" + std::to_string(round.area) + "&100");
            EXPECT_EQ(table->getTableChips().shown(round.area, 2), 1);
        }
        serve(Game::update());
        wait(round.area >= 0 ? 1.0f : 3.5f); // the idle round waits out its clock
        EXPECT_FALSE(Game::resultShown(table)) << "no result during the bets";
        EXPECT_FALSE(Game::handShows(table)) << "no cards during the bets";
        serve(Game::sync());
        serve(round.result);
        wait(1.0f);
        EXPECT_TRUE(Game::handShows(table)) << "the deal";
        if (round.resultTwice)
            serve(round.result);
        wait(round.runSeconds - 1.0f);
        EXPECT_EQ(Game::resultShown(table), round.resultShown);
    }

    Table* table = nullptr;
};

using Games = ::testing::Types<Baccarat, Niuniu>;
TYPED_TEST_SUITE(BettingRoundsTest, Games);

TYPED_TEST(BettingRoundsTest, RoundAfterRoundLeavesNothingOfTheLastOne)
{
    for (const BettingRound& round : TypeParam::rounds()) {
        this->playRound(round);
        if (this->HasFatalFailure())
            return;
    }
    this->serve(TypeParam::newRound());
    this->expectNothingOfARound("after the last round");
    TypeParam::expectHistoryOfTheRounds(this->table);
    this->wait(6.0f);
    this->expectNothingOfARound("6 s later");
}

// A tip still fading when the table is reset (a new round, or a table state) ends with the reset:
// it neither shows again nor goes on fading into the round.
TYPED_TEST(BettingRoundsTest, AResetStopsAndHidesAFadingTip)
{
    Node* tip = findNode(this->table->getRootNode(), "Sprite_flag");
    ASSERT_NE(tip, nullptr);
    for (const std::string& reset : {TypeParam::newRound(), TypeParam::roomState()}) {
        SCOPED_TRACE(reset);
        this->serve(TypeParam::newRound());
        this->serve("15@3"); // the bets start: "start betting" fades for 2.5 s
        this->wait(0.5f);
        ASSERT_GT(tip->getOpacity(), 0);
        this->serve(reset);
        for (int frame = 0; frame < 3; ++frame) {
            this->harness->step();
            EXPECT_TRUE(!tip->isVisible() || tip->getOpacity() == 0) << "frame " << frame;
            EXPECT_EQ(tip->getNumberOfRunningActions(), 0u) << "frame " << frame;
        }
        this->wait(1.0f);
        EXPECT_TRUE(!tip->isVisible() || tip->getOpacity() == 0);
    }
}

TEST_F(BettingSceneTest, TheHeartbeatStopsWithTheConnection)
{
    startPeer(std::string("timeout 60\n[server game]\nport 0\nexpect_timeout 30\nexpect 1@701&demo\n"
                          "send 1@demo&10001&0&5000&0\nsend 5@0&12&3&7731&") +
              kConfig + "&-9#1000000#0#0&" + Baccarat::kAreas + "&0,0,0,0,0,0,0&5877&e2a1\nexpect 250\nclose\n");
    Scene* scene = BJLGameScene::createScene();
    harness->runScene(scene);
    harness->step();
    auto* table = dynamic_cast<BJLGameScene*>(scene->getChildren().at(0));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(stepUntil([&] { return table->getChildByTag(UIWarning::kTopTag) != nullptr; })) << "the lost connection";
    const int beats = countSent(logLines, "!^^!250@$$");
    harness->advance(20.0f, 0.1f);
    EXPECT_EQ(countSent(logLines, "!^^!250@$$"), beats) << "no heartbeat after the connection closed";
    EXPECT_FALSE(table->isScheduled("heartbeat"));
    EXPECT_FALSE(table->isScheduled("countdown"));
    finishPeer();
}

} // namespace
