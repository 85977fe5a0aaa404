// The demo's Dou Di Zhu table plays true to its cards: whatever the player bids and whether the
// player doubles, the settlement counts that bid, that double and the spring the script plays;
// every play comes back with the type the client's own rules give its cards; the shown hands are
// the cards nobody played.
#include "CocosNet/NetSettingsFixture.h"
#include "support/DemoScenario.h"
#include "support/GamePeerSession.h"
#include "support/PeerWait.h"

#include "2d/Scene.h"
#include "DDZ/DDZCardIndex.h"
#include "DDZ/DDZGameDelegate.h"
#include "DDZ/DDZGameLogic.h"
#include "DDZ/DDZGameScene.h"
#include "DDZ/DDZOperatorNode.h"
#include "GameHall/PlatformInfo.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/GameUI/ItemList.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "platform/FileUtils.h"
#include "platform/HeadlessHarness.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

class DDZDemoHandTest : public NetSettingsFixture {
protected:
    void SetUp() override
    {
        NetSettingsFixture::SetUp();
        setMode("0");
        TextTable::destroyInstance();
        FileUtils::getInstance()->setSearchPaths({"Csb", "Fnt", "Public", "Sound"});
    }
    void TearDown() override
    {
        harness.reset();
        if (peer)
            peer->stop();
        CCSocketServer::destroyInstance();
        PlatformInfo::destroyInstance();
        SoundPlayer::destroyInstance();
        TextTable::destroyInstance();
        NetSettingsFixture::TearDown();
    }

    // The items of every message the demo's server sent with `command`.
    std::vector<std::vector<std::string>> sentByServer(const std::string& command) const
    {
        std::vector<std::vector<std::string>> out;
        const std::string marker = "dizhu server> " + command + "@";
        for (const std::string& line : peer->transcript()) {
            const size_t at = line.find(marker);
            if (at != std::string::npos)
                out.push_back(splitItemList(line.substr(at + marker.size()), '&'));
        }
        return out;
    }

    bool waitFor(const std::function<bool()>& done) { return stepFramesUntil(*harness, done, 90); }

    std::unique_ptr<qixpeer::Peer> peer;
    std::unique_ptr<HeadlessHarness> harness;
};

TEST_F(DDZDemoHandTest, TheSettlementFollowsTheBidTheDoubleAndTheSpring)
{
    const struct {
        int points; // 0: no bid
        bool doubled;
        bool rocketFirst; // the two jokers lead the first trick
    } plays[] = {{3, true, true}, {1, false, false}, {2, true, false}, {0, false, true}};
    for (const auto& play : plays) {
        SCOPED_TRACE("bid " + std::to_string(play.points) + (play.doubled ? ", doubled" : ", not doubled"));
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(loadDemoScenario(scenario, error)) << error;
        scenario.servers.erase(std::remove_if(scenario.servers.begin(), scenario.servers.end(),
                                              [](const qixpeer::GameServerScript& s) { return s.name != "dizhu"; }),
                               scenario.servers.end());
        ASSERT_EQ(scenario.servers.size(), 1u);
        scenario.hall.enabled = false; // the table alone
        scenario.hall.rooms.clear();
        ASSERT_NO_FATAL_FAILURE(startGamePeer(peer, scenario, key(), "dizhu", "3", "C0FFEE0123456789C0FFEE0123456789"));
        PlatformInfo::getInstance()->selectGame(3);
        harness = std::make_unique<HeadlessHarness>();
        Scene* scene = DDZGameScene::createScene();
        auto* table = dynamic_cast<DDZGameScene*>(scene->getChildren().at(0));
        ASSERT_NE(table, nullptr);
        harness->runScene(scene);
        DDZGameDelegate* delegate = table->getDelegate();
        DDZOperatorNode* panel = table->getOperatorNode();
        const auto ownTurn = [&](int mode) {
            return waitFor([&] { return panel->isShown() && panel->getOperatorMode() == mode; });
        };

        ASSERT_TRUE(ownTurn(1)) << "the bid";
        delegate->sendBid(play.points);
        ASSERT_TRUE(ownTurn(2)) << "the double";
        delegate->sendDouble(play.doubled);
        // The player leads every trick (the rocket, then one card at a time) until the hand is empty.
        for (size_t left = 20; left > 0;) {
            ASSERT_TRUE(waitFor([&] { return delegate->getTurnSeat() == 0 && delegate->getSeatHand(0).size() == left; }))
                << left << " cards left";
            const std::vector<unsigned char> hand = delegate->getSeatHand(0);
            std::vector<unsigned char> cards{hand.front()};
            if (play.rocketFirst && left == 20) {
                cards.clear();
                for (unsigned char card : hand)
                    if (card == 0x4E || card == 0x4F)
                        cards.push_back(card);
                ASSERT_EQ(cards.size(), 2u) << "the landlord holds both jokers";
            }
            delegate->sendOutCard(cards);
            left -= cards.size();
            harness->step();
        }
        ASSERT_TRUE(waitFor([&] { return !sentByServer("60").empty(); }));

        // Every play came back as the client's rules read its cards.
        DDZGameLogic logic;
        std::set<int> played;
        int bombs = 0, rockets = 0;
        // Every play and pass carries the multiple so far, which the table shows: the double's,
        // doubled again by each bomb and rocket played.
        int running = 2 * (play.doubled ? 2 : 1);
        for (const std::vector<std::string>& echo : sentByServer("25")) {
            ASSERT_GE(echo.size(), 10u);
            if (echo[2] == "-1") {
                EXPECT_EQ(echo[9], std::to_string(running)) << "a pass";
                continue;
            }
            std::vector<unsigned char> cards;
            for (const std::string& index : splitItemList(echo[2], ',')) {
                unsigned char card = 0;
                ASSERT_TRUE(ddzCardFromIndex(std::stoi(index), card)) << index;
                cards.push_back(card);
                played.insert(std::stoi(index));
            }
            const int type = logic.getCardType(cards.data(), static_cast<int>(cards.size()));
            EXPECT_EQ(std::to_string(type), echo[3]) << echo[2];
            bombs += type == 39;
            rockets += type == 41;
            if (type == 39 || type == 41)
                running *= 2;
            EXPECT_EQ(echo[9], std::to_string(running)) << echo[2];
        }
        EXPECT_EQ(played.size(), 20u) << "the player played the twenty cards of the landlord";
        EXPECT_EQ(rockets, play.rocketFirst ? 1 : 0);

        // The robots show the cards nobody played.
        const auto shown = sentByServer("27");
        ASSERT_EQ(shown.size(), 1u);
        std::set<int> all = played;
        for (const std::string& record : splitItemList(shown[0][0], ';')) {
            const std::vector<std::string> fields = splitItemList(record, '#');
            ASSERT_GE(fields.size(), 3u);
            if (fields.size() < 4 || fields[3].empty())
                continue;
            for (const std::string& index : splitItemList(fields[3], ','))
                EXPECT_TRUE(all.insert(std::stoi(index)).second) << "card " << index << " shown twice";
        }
        EXPECT_EQ(all.size(), 54u) << "every card is somewhere";

        // The player won as the landlord while both robots passed every trick: a spring. Each bomb
        // and rocket doubles the multiple too.
        const int points = std::max(play.points, 1); // a hand nobody bids on is played for one point
        const int multiple = (2 * (play.doubled ? 2 : 1)) << (bombs + rockets);
        const int perFarmer = 100 * points * multiple;
        const auto end = sentByServer("26");
        ASSERT_EQ(end.size(), 1u);
        EXPECT_EQ(end[0][0], "0#1#0#" + std::to_string(multiple));
        const auto settlement = sentByServer("60");
        ASSERT_EQ(settlement.size(), 1u);
        ASSERT_EQ(settlement[0].size(), 3u);
        EXPECT_EQ(settlement[0][1], "100#" + std::to_string(points) + "#" + std::to_string(bombs) + "#" +
                                        std::to_string(rockets) + "#1#0#" + std::to_string(multiple));
        EXPECT_EQ(settlement[0][2], "0#10001#1#" + std::string(play.doubled ? "1" : "0") + "#" +
                                        std::to_string(2 * perFarmer) + ";1#20001#0#0#-" + std::to_string(perFarmer) +
                                        ";2#20002#0#0#-" + std::to_string(perFarmer));
        for (const std::string& record : splitItemList(shown[0][0], ';')) {
            const std::vector<std::string> fields = splitItemList(record, '#');
            const int coins = fields[0] == "0" ? 5000 + 2 * perFarmer : 5000 - perFarmer;
            EXPECT_EQ(fields[1], std::to_string(coins)) << "seat " << fields[0];
        }
        harness.reset();
        peer->stop();
        peer.reset();
        CCSocketServer::destroyInstance();
    }
}

} // namespace
