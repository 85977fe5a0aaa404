// The demo scenario plays as the README promises: the demo account logs in and one hand of Dou
// Di Zhu runs from the login to the settlement. Its fixed ports are moved to free ones here.
#include "LoopbackClient.h"
#include "PeerTestSupport.h"

#include "GameHall/HALLMainSceneLayer.h"
#include "GameHall/PlatformInfo.h"
#include "common/MessageCipher.h"
#include "renderer/MissingArt.h"

#include <fstream>
#include <sstream>

#include <algorithm>
#include <cstring>

namespace {

// The checks are EXPECT, not ASSERT, because ASSERT returns without a value and so compiles only
// in a function returning void. After a failed load or start the caller therefore still gets a
// peer.
std::unique_ptr<qixpeer::Peer> startDemo()
{
    qixpeer::Scenario scenario;
    std::string error;
    EXPECT_TRUE(qixpeer::loadScenarioFile(std::string(QIX_TEST_DATA_DIR) + "/scenarios/demo.peer", scenario, error))
        << error;
    // Port 0 lets the system pick a free port when the peer starts, so a test must ask hallPort()
    // or serverPort() for the number afterwards and can't take it from the scenario file.
    scenario.hall.mainPort = 0;
    scenario.hall.backupPort = 0;
    for (qixpeer::GameServerScript& server : scenario.servers) {
        server.port = 0;
    }
    scenario.pacePercent = 0;
    scenario.cipher.socketKey = testSocketKey();
    // AcceptsTheDemoAccount enciphers its login record with this same key; with two different keys
    // the peer could not read the record.
    scenario.loginKey = testLoginKey();
    auto peer = std::make_unique<qixpeer::Peer>(scenario);
    peer->logger().setQuiet(true);
    EXPECT_TRUE(peer->start(error)) << error;
    return peer;
}

// The NUL is added as a char, since inside a literal it would end the C string and be lost. "91@"
// becomes !^^!91@$$ and a NUL, 10 bytes in all.
std::string frame(const std::string& text)
{
    return "!^^!" + text + "$$" + '\0';
}

// Reads messages until one starts with the prefix; the commands seen on the way are collected.
bool readUntil(LoopbackClient& client, const std::string& prefix, std::string& seen, std::string* matched = nullptr)
{
    // The matching message's command goes into seen too, and seen is never cleared here: a caller
    // gets the order over several calls, or clears it between them. False means the peer closed or
    // sent nothing until readText gave up.
    std::string text;
    while (client.readText(text)) {
        seen += text.substr(0, text.find('@')) + " ";
        // The prefix has to match from the first character, so waiting for "1@" passes over
        // "11@..." and "51@...".
        if (text.compare(0, prefix.size(), prefix) == 0) {
            if (matched) {
                *matched = text;
            }
            return true;
        }
    }
    return false;
}

TEST(DemoScenario, AcceptsTheDemoAccount)
{
    auto peer = startDemo();
    // The leading digits give the field lengths after a 1: 04 for "demo", 32 for the digest, 05
    // for "1.0.1", 32 for the zeros and 36 for the last field. Changing a field's length means
    // changing its two digits.
    const std::string record = std::string("10432053236") + "demo" + "62CC2D8B4BF2D8728120D052163A77DF" + "1.0.1" +
                               std::string(32, '0') + std::string(36, 'g');
    std::string cipher = encryptMessage(record, testLoginKey());
    // The body is form-encoded, where a bare + stands for a space, so each + in the cipher text
    // has to travel as %2b. The replacement holds no +, so searching again from the same place
    // ends.
    for (size_t at = 0; (at = cipher.find('+', at)) != std::string::npos;) {
        cipher.replace(at, 1, "%2b");
    }
    EXPECT_EQ(httpPost(peer->hallPort(), "/data/login.ashx?", "p=vrdjk" + cipher),
              R"({"success":true,"msg":"demosession2026"})");
    const std::string rooms = httpPost(peer->hallPort(), "/data/client_data.ashx?",
                                       "action=getrooms&gid=dizhu&uid=demo&key=demosession2026");
    // The list must carry the port the dizhu server got at start, not the one written in the
    // scenario file.
    EXPECT_NE(rooms.find("\"Port\":" + std::to_string(peer->serverPort("dizhu"))), std::string::npos) << rooms;
}

TEST(DemoScenario, DouDiZhuTableTakesThePlayerThroughOneHand)
{
    auto peer = startDemo();
    LoopbackClient client;
    ASSERT_TRUE(client.connect(peer->serverPort("dizhu")));
    std::string seen;
    client.send(frame("1@301&demo&demosession2026"));
    ASSERT_TRUE(readUntil(client, "1@", seen));
    // Both messages go out without waiting for a reply in between; the next one awaited is the 15
    // that asks this player.
    client.send(frame("91@"));
    client.send(frame("250@"));
    ASSERT_TRUE(readUntil(client, "15@15&0", seen));
    client.send(frame("15@300"));
    ASSERT_TRUE(readUntil(client, "16@0&300", seen));
    ASSERT_TRUE(readUntil(client, "17@15&0", seen));
    client.send(frame("17@1"));
    ASSERT_TRUE(readUntil(client, "24@25&0&0", seen));
    // Nothing has cleared seen since the login, so this one line pins the order of every command
    // from the login to the player's first turn.
    EXPECT_EQ(seen, "1 10 11 51 12 15 16 16 16 19 17 18 18 18 24 ");
    // Twenty cards in five plays; after each but the last both robots pass.
    const struct {
        const char* cards;
        // After the cards come the type and value that nameDDZPlay gives, with the card count
        // between them, then a 0 and the cards left: 20 - 11 = 9, 9 - 4 = 5, 5 - 2 = 3, 3 - 2 = 1,
        // 1 - 1 = 0.
        const char* echo;
    } plays[] = {
        {"13,12,11,10,9,8,7,6,5,4,3", "25@1&0&13,12,11,10,9,8,7,6,5,4,3&4&11&13&0&9&"},
        {"40,27,14,1", "25@1&0&40,27,14,1&39&4&14&0&5&"},
        {"54,53", "25@1&0&54,53&41&2&17&0&3&"},
        {"15,2", "25@1&0&15,2&2&2&15&0&1&"},
        {"16", "25@1&0&16&1&1&3&0&0&"},
    };
    for (const auto& play : plays) {
        SCOPED_TRACE(play.cards);
        // Cleared for every play, so that the order checked below covers one round only.
        seen.clear();
        client.send(frame(std::string("24@") + play.cards));
        std::string echo;
        ASSERT_TRUE(readUntil(client, "25@1&0&", seen, &echo));
        // Only the start is compared, because the echo may go on after the number of cards left.
        EXPECT_EQ(echo.compare(0, std::strlen(play.echo), play.echo), 0) << echo;
        const bool last = std::string(play.cards) == "16";
        // Reading stops at the first match, so the two 24s that come before the player's next turn
        // must not begin with 24@25&0&0.
        ASSERT_TRUE(readUntil(client, last ? "60@1" : "24@25&0&0", seen));
        // The first 25 is the player's own echo; each robot's pass adds another 25, and a 24
        // follows each of the three. The last play brings no further turn, only 26, 27 and 60.
        EXPECT_EQ(seen, last ? "25 26 27 60 " : "25 24 25 24 25 24 ");
    }
    client.send(frame("101@"));
    ASSERT_TRUE(readUntil(client, "255@", seen));
    // Reads on until the connection ends; a peer that says 255 but keeps the socket open makes
    // this false after the wait runs out.
    EXPECT_TRUE(client.waitForClose());
    peer->stop();
    // The demo's other tables had no connection during this test, and the list must be empty all
    // the same.
    EXPECT_TRUE(peer->failures().empty()) << joined(peer->failures());
}

TEST(DemoScenario, HoldemTableAnswersWhateverThePlayerChooses)
{
    const struct {
        const char* bet;
        const char* answer;
        const char* then; // the commands up to the result
    } choices[] = {{"16@-1.00", "17@0&0&0", "16 17 24 25 "},
                   {"16@0.00", "17@1&0&0", "13 14 15 22 25 "},
                   {"16@3.00", "17@4&0&3.00", "16 17 16 17 24 25 "},
                   {"16@198.00", "17@5&0&198", "16 17 16 17 13 14 15 22 25 "}};
    // Each choice gets its own peer and connection, so all four start from the same opening.
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.bet);
        auto peer = startDemo();
        LoopbackClient client;
        ASSERT_TRUE(client.connect(peer->serverPort("texas")));
        std::string seen;
        client.send(frame("1@101&demo&demosession2026"));
        ASSERT_TRUE(readUntil(client, "1@", seen));
        client.send(frame("91@"));
        // The player is the third to be asked: two 16 and 17 pairs come first, and neither of
        // those 16s may begin with 16@20&0, or reading would stop there.
        ASSERT_TRUE(readUntil(client, "16@20&0", seen));
        EXPECT_EQ(seen, "1 91 10 11 12 30 16 17 16 17 16 ");
        client.send(frame(choice.bet));
        std::string answer;
        ASSERT_TRUE(readUntil(client, "17@", seen, &answer));
        EXPECT_EQ(answer.compare(0, std::strlen(choice.answer), choice.answer), 0) << answer;
        // Cleared only after the answer has been read, so that what is compared with `then` starts
        // behind the player's own 17.
        seen.clear();
        ASSERT_TRUE(readUntil(client, "25@", seen));
        EXPECT_EQ(seen, choice.then);
        client.send(frame("26@"));
        ASSERT_TRUE(readUntil(client, "255@", seen));
        client.close();
        peer->stop();
        EXPECT_TRUE(peer->failures().empty()) << joined(peer->failures());
    }
}

struct BettingCase {
    const char* server;
    const char* bets;  // the login and two bets, sent in one write
    std::vector<std::string> betReplies;
    // Compared with the end of the 20 message. Both rows fit a balance of 5000 before the round:
    // winning 100 and losing 50 gives 5050, losing both bets gives 5000 - 150 = 4850.
    const char* result;
};

TEST(DemoScenario, BettingTablesSettleTheBetsPlaced)
{
    const BettingCase cases[] = {
        {"baccarat", "14@7731&1&100 14@7731&0&50", {"14@1&1&100", "14@1&0&50"}, "20@15&e0&67&1,18;33,13;-50;0;50;0;5050;0"},
        {"niuniu2", "14@8841&2&100 14@8841&0&50", {"14@1&2&100", "14@1&0&50"}, ";150;0;-150;0;4850;0"},
    };
    for (const BettingCase& row : cases) {
        SCOPED_TRACE(row.server);
        auto peer = startDemo();
        LoopbackClient client;
        ASSERT_TRUE(client.connect(peer->serverPort(row.server)));
        std::string bytes = frame("1@701&demo&demosession2026");
        std::string bets = row.bets;
        // Exactly one space must part the two bets in a row. As all three frames leave in one
        // write, the peer may receive them together and has to split them at their NULs.
        bytes += frame(bets.substr(0, bets.find(' '))) + frame(bets.substr(bets.find(' ') + 1));
        client.send(bytes);
        std::string seen;
        for (const std::string& reply : row.betReplies) {
            ASSERT_TRUE(readUntil(client, reply, seen));
        }
        std::string result;
        ASSERT_TRUE(readUntil(client, "20@", seen, &result));
        const std::string expected = row.result;
        // The min keeps the start from running below zero: a result shorter than the expected tail
        // is compared whole and fails as a normal mismatch.
        EXPECT_EQ(result.substr(result.size() - std::min(result.size(), expected.size())), expected);
        ASSERT_TRUE(readUntil(client, "255@", seen));
        EXPECT_EQ(seen.compare(0, 4, "1 5 "), 0) << seen;
        peer->stop();
        EXPECT_TRUE(peer->failures().empty()) << joined(peer->failures());
    }
}

} // namespace

namespace {

// The wheels' rooms: every Start gets the next result of the cycle, the win and coins following
// the bets sent.
struct WheelCase {
    const char* server;
    // A reply holds the result's number, the total bet, the net win and the balance. The balance
    // carries over, 5000 + 110 = 5110 and then 5110 + 80 = 5190, so rounds can't be reordered or
    // dropped without new numbers. Six results make the cycle and the seventh round shows it
    // starting over.
    std::vector<std::pair<std::string, std::string>> rounds; // bets sent, reply expected
};

TEST(DemoScenario, WheelRoomsAnswerEveryStartFromTheirCycle)
{
    const WheelCase cases[] = {
        {"ffniao",
         {{"20,0,0,0,0,0,0,0,0,10,0", "10@1&1&30&110&5110"},  // swallow: 6 x 20 + 2 x 10 - 30
          {"0,0,0,0,0,10,0,0,0,0,10", "10@1&6&20&80&5190"},   // monkey: 8 x 10 + 2 x 10 - 20
          {"0,0,0,0,0,0,0,0,50,0,0", "10@1&9&50&1150&6340"},  // shark: 24 x 50 - 50
          {"0,0,0,10,0,0,0,0,0,0,0", "10@1&4&10&110&6450"},   // eagle: 12 x 10 - 10
          {"100,0,0,0,0,0,0,0,0,0,0", "10@1&12&100&-100&6350"}, // skull
          {"0,0,0,0,0,0,10,0,0,0,0", "10@1&7&10&70&6420"},    // panda
          {"10,0,0,0,0,0,0,0,0,0,0", "10@1&1&10&50&6470"}}},  // the cycle again
        {"ddche",
         {{"0,0,0,0,20,0,0,10", "10@1&5&30&770&5770"},  // large 1: 40 x 20 - 30
          {"0,50,0,0,0,0,0,0", "10@1&2&50&200&5970"},   // small 2: 5 x 50 - 50
          {"0,0,0,0,0,0,10,0", "10@1&7&10&190&6160"},   // large 3: 20 x 10 - 10
          {"100,0,0,0,0,0,0,0", "10@1&1&100&400&6560"}, // small 1: 5 x 100 - 100
          {"0,0,0,0,0,0,0,10", "10@1&8&10&90&6650"},    // large 4: 10 x 10 - 10
          {"0,0,0,0,10,0,0,0", "10@1&3&10&-10&6640"},   // small 3: nothing on it
          {"0,0,0,0,10,0,0,0", "10@1&5&10&390&7030"}}}, // the cycle again
    };
    for (const WheelCase& row : cases) {
        SCOPED_TRACE(row.server);
        auto peer = startDemo();
        LoopbackClient client;
        ASSERT_TRUE(client.connect(peer->serverPort(row.server)));
        client.send(frame("1@1001&demo&demosession2026"));
        std::string seen;
        // The 5 closes the replies to the login that are waited for; the first bets go out only
        // after it.
        ASSERT_TRUE(readUntil(client, "5@", seen));
        for (const auto& round : row.rounds) {
            SCOPED_TRACE(round.first);
            client.send(frame("10@" + round.first));
            std::string reply;
            ASSERT_TRUE(readUntil(client, "10@", seen, &reply));
            EXPECT_EQ(reply, round.second);
        }
        peer->stop();
        EXPECT_TRUE(peer->failures().empty()) << joined(peer->failures());
    }
}

// Both notices (the login screen's board and the hall's strip) name every game whose demo room
// leads to a scripted table, by the name its tile in the hall shows.
TEST(DemoScenario, TheNoticesNameEveryGameWithADemoRoom)
{
    qixpeer::Scenario scenario;
    std::string error;
    ASSERT_TRUE(qixpeer::loadScenarioFile(std::string(QIX_TEST_DATA_DIR) + "/scenarios/demo.peer", scenario, error)) << error;
    std::ifstream file(QIX_SOURCE_DIR "/Resources/captions.json");
    std::stringstream captions;
    captions << file.rdbuf();
    ASSERT_TRUE(cocos2d::missingart::setCaptionTable(captions.str(), &error)) << error;
    int named = 0;
    for (int type = 1; type <= 14; ++type) {
        const std::string gid = getGameNameByType(type);
        // A room counts only when its server is the name of a script in the same scenario; a room
        // that leads anywhere else leaves the type out.
        bool scripted = false;
        for (const qixpeer::HallRoom& room : scenario.hall.rooms)
            for (const qixpeer::GameServerScript& server : scenario.servers)
                scripted = scripted || (room.gid == gid && room.server == server.name);
        if (!scripted)
            continue;
        const std::string name = cocos2d::missingart::captionFor(HALLMainSceneLayer::getGameIconPath(type));
        // Searching for an empty string succeeds in any text, so without this check a missing
        // caption would pass both notices.
        ASSERT_FALSE(name.empty()) << gid;
        for (const char* action : {"getnotice", "getnotice2"})
            EXPECT_NE(scenario.hall.replies[action].find(name), std::string::npos) << action << " names " << name;
        ++named;
    }
    // Types without a scripted room are skipped silently above, so the count is what catches one
    // that has lost its table. It has to grow together with the loop's upper bound.
    EXPECT_EQ(named, 14) << "every game has its demo table";
    // The captions were set outside this test's own objects, so they are dropped again for the
    // tests that run after it.
    cocos2d::missingart::reset();
}

} // namespace
