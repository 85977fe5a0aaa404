// The scripted hall web service over real HTTP, with login records built here by hand.
#include "LoopbackClient.h"
#include "PeerTestSupport.h"

#include "common/MessageCipher.h"

#include <rapidjson/document.h>

namespace {

// A reply or status naming main or backup holds for that port only, one without holds for both. A
// room leads either to a server of the scenario by name or to a plain port such as 9095. Nobody
// connects to ddz here, hence its `connections 0`.
const char kHall[] = R"(
[hall]
main 0
backup 0
account demo demo123 sess-demo
sessions strict
refuse wrong account or password
reply main login not json
reply getnotice2 welcome\nto the hall
status backup getnotice 503
room dizhu 3 beginners 1.0 10.0 ddz
room dizhu 4 masters 10 100.0 9095 type=1 race=20:00 status=2
[server ddz]
connections 0
)";

// Must stay 36 characters long, as the record's leading digits end in that length.
const char kGuid[] = "0F8FAD5B-D9CB-469F-A165-70867728950E";

// The login request body for a record whose password digest is given.
std::string loginBody(const std::string& account, const std::string& digest)
{
    char lengths[16];
    // Only the account's length varies: "demo" gives 10432053236 and "nobody" 10632053236. The
    // other lengths are fixed, so the digest passed in must have 32 characters.
    std::snprintf(lengths, sizeof lengths, "1%02zu32053236", account.size());
    const std::string record = lengths + account + digest + "1.0.1" + std::string(32, 'A') + kGuid;
    std::string cipher = encryptMessage(record, testLoginKey());
    // A bare + would reach the hall as a space, because the body is form-encoded.
    for (size_t at = 0; (at = cipher.find('+', at)) != std::string::npos;) {
        cipher.replace(at, 1, "%2b");
    }
    return "p=vrdjk" + cipher;
}

const char kDemo123[] = "62CC2D8B4BF2D8728120D052163A77DF";  // MD5 of "demo123"

struct LoginCase {
    const char* name;
    // Picks the port. The checks of the account go to the backup, since the main port answers
    // every login with its fixed text.
    bool backup;
    std::string body;
    std::string reply;
};

TEST(ScriptedHall, LoginChecksTheRecordAgainstTheAccounts)
{
    auto peer = startPeer(kHall);
    const LoginCase cases[] = {
        {"right password", true, loginBody("demo", kDemo123), R"({"success":true,"msg":"sess-demo"})"},
        {"wrong password", true, loginBody("demo", "2B2CB3154DD186A03DDFD2669CABD0E4"),
         R"({"success":false,"msg":"wrong account or password"})"},
        {"unknown account", true, loginBody("nobody", kDemo123), R"({"success":false,"msg":"wrong account or password"})"},
        {"not a record", true, "p=vrdjkAAAAAAAA", R"({"success":false,"msg":"wrong account or password"})"},
        {"fixed reply on main", false, loginBody("demo", kDemo123), "not json"},
    };
    for (const LoginCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(httpPost(peer->hallPort(row.backup), "/data/login.ashx?", row.body), row.reply);
    }
    const std::string log = joined(peer->transcript());
    EXPECT_EQ(log.find("sess-demo"), std::string::npos) << "the session key must not be logged";
}

TEST(ScriptedHall, RoomListsPointAtTheScenariosServers)
{
    auto peer = startPeer(kHall);
    const std::string body = httpPost(peer->hallPort(), "/data/client_data.ashx?",
                                      "action=getrooms&gid=dizhu&uid=demo&key=sess-demo");
    // The list comes wrapped in round brackets, which are cut off before parsing; with fewer than
    // two characters the length below would wrap around.
    ASSERT_GE(body.size(), 2u);
    rapidjson::Document rooms;
    rooms.Parse(body.substr(1, body.size() - 2).c_str());
    ASSERT_TRUE(rooms.IsArray()) << body;
    ASSERT_EQ(rooms.Size(), 2u);
    EXPECT_EQ(rooms[0]["id"].GetInt(), 3);
    // The room names its server, and the hall puts in the port that server got at start.
    EXPECT_EQ(rooms[0]["Port"].GetInt(), peer->serverPort("ddz"));
    EXPECT_STREQ(rooms[0]["IP"].GetString(), "127.0.0.1");
    EXPECT_TRUE(rooms[0]["antes"].IsDouble());
    EXPECT_STREQ(rooms[0]["race_time"].GetString(), "");
    // Without the optional settings a room has an empty race_time and no race_status at all; the
    // second room gives both.
    EXPECT_FALSE(rooms[0].HasMember("race_status"));
    EXPECT_TRUE(rooms[1]["antes"].IsInt()) << "written as the scenario gives it";
    EXPECT_EQ(rooms[1]["Port"].GetInt(), 9095);
    EXPECT_EQ(rooms[1]["roomtype"].GetInt(), 1);
    EXPECT_EQ(rooms[1]["race_status"].GetInt(), 2);

    // With strict sessions a wrong key gets an empty body, while a game without rooms still gets
    // an empty list. The last row shows that escapes are decoded before the key is compared, %2d
    // being the hyphen.
    const struct {
        const char* body;
        const char* reply;
    } actions[] = {
        {"action=getrooms&gid=texas&uid=demo&key=sess-demo", "([])"},
        {"action=getnotice2", "welcome\nto the hall"},
        {"action=getnotice", "<status 503>"},
        {"action=getrooms&gid=dizhu&uid=demo&key=other", ""},
        {"action=getrooms&gid=texas&uid=demo&key=sess%2ddemo", "([])"},
    };
    for (const auto& row : actions) {
        SCOPED_TRACE(row.body);
        EXPECT_EQ(httpPost(peer->hallPort(true), "/data/client_data.ashx?", row.body), row.reply);
    }
}

// Compressing a long list costs the peer seconds, enough on a busy machine for the client to time out
// before it meets its own size limit: replies go out as they stand even to a client that takes them
// compressed.
TEST(ScriptedHall, RepliesGoOutUncompressed)
{
    std::string rooms;
    for (int id = 1; id <= 200; ++id) {
        rooms += "room texas " + std::to_string(id) + " long-room-name-" + std::to_string(id) + " 1.0 10.0 9095\n";
    }
    std::string scenario = kHall;
    // Inserted ahead of the first server section, so that the new lines still belong to the hall.
    scenario.insert(scenario.find("[server"), rooms);
    auto peer = startPeer(scenario);
    const std::string accepts = "Accept-Encoding: deflate, gzip, br\r\n";
    // No uid or key is sent and the list still comes, so strict sessions turn away a wrong key but
    // not an absent one.
    const std::string body = httpPost(peer->hallPort(), "/data/client_data.ashx?", "action=getrooms&gid=texas", accepts);
    // Compressed bytes would not begin with the list's own opening characters; the last room's
    // name below shows that the list is complete.
    EXPECT_EQ(body.compare(0, 3, "([{"), 0) << body.substr(0, 40);
    EXPECT_NE(body.find("long-room-name-200"), std::string::npos);
    EXPECT_EQ(httpPost(peer->hallPort(), "/data/client_data.ashx?", "action=getnotice2", accepts), "welcome\nto the hall");
}

TEST(ScriptedHall, RoomOfAMissingServerIsRefusedAtStart)
{
    qixpeer::Scenario scenario;
    std::string error;
    // Parsing accepts a server name that no section defines. Only start() finds it, and its error
    // has to name the server.
    ASSERT_TRUE(qixpeer::parseScenario("[hall]\nroom dizhu 3 a 1.0 10.0 nosuchserver\n", scenario, error)) << error;
    scenario.cipher.socketKey = testSocketKey();
    scenario.loginKey = testLoginKey();
    qixpeer::Peer peer(scenario);
    EXPECT_FALSE(peer.start(error));
    EXPECT_NE(error.find("nosuchserver"), std::string::npos) << error;
}

} // namespace
