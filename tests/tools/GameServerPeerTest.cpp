// The scripted game server against a bare socket client that frames messages by hand.
#include "LoopbackClient.h"
#include "PeerTestSupport.h"

#include "common/MessageCipher.h"

namespace {

// The search goes on behind the inserted text, so a replacement containing `from` is not replaced
// again: in "a+b" the + at 1 becomes %2b and the search resumes at 4. `from` must not be empty, as
// an empty string is found at every position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A client frame as the client must write it under each setting, NUL included.
std::string clientFrame(const std::string& plain, char mode)
{
    std::string wire = plain;
    // Mode 0 leaves the frame plain, markers included; 1 and 9 encipher the whole of it.
    if (mode == '1' || mode == '9') {
        wire = encryptMessage(plain, testSocketKey());
    }
    if (mode == '9') {
        wire = replaceAll(replaceAll(wire, "+", "%2b"), "/", "%2f");
    }
    // The NUL is added after enciphering, so the end of a frame can be found without the key.
    return wire + '\0';
}

// Only mode 1 enciphers the server's side. Under 9 the client's frames are enciphered but the
// replies come plain.
std::string serverText(const std::string& wire, char mode)
{
    return mode == '1' ? decryptMessage(wire, testSocketKey()) : wire;
}

// The `on 24` line is a rule, not a step that waits: when 24@3,4,5 arrives it answers with {0}
// replaced by the cards. An expect needs only the start of a message, so 1@7&demo accepts the
// login with the session key behind it.
const char kExchange[] = R"(
[server ddz]
expect 1@7&demo
send 1@1&10001&0&5000&room&0.05&100&0
on 24 send 25@1&0&{0}&1&1&3&0&16&0&1
expect 24@3,4,5
expect 250
close
)";

class ScriptedExchange : public ::testing::TestWithParam<char> {};

TEST_P(ScriptedExchange, RunsStepsAndRulesUnderEachSetting)
{
    const char mode = GetParam();
    auto peer = startPeer(kExchange, mode);
    LoopbackClient client;
    ASSERT_TRUE(client.connect(peer->serverPort("ddz")));
    std::string text;
    client.send(clientFrame("!^^!1@7&demo&sessionkey$$", mode));
    ASSERT_TRUE(client.readText(text));
    EXPECT_EQ(serverText(text, mode), "1@1&10001&0&5000&room&0.05&100&0");
    if (mode == '1') {
        EXPECT_EQ(text.find('@'), std::string::npos) << "enciphered text expected";
    }
    client.send(clientFrame("!^^!250@$$", mode));  // a message no step waits for is let through
    client.send(clientFrame("!^^!24@3,4,5$$", mode));
    ASSERT_TRUE(client.readText(text));
    EXPECT_EQ(serverText(text, mode), "25@1&0&3,4,5&1&1&3&0&16&0&1");
    // The earlier 250 was let through while the script was waiting for 24, so the script's last
    // expect takes this second one and then closes.
    client.send(clientFrame("!^^!250@$$", mode));
    EXPECT_TRUE(client.waitForClose());
    EXPECT_TRUE(peer->wait()) << joined(peer->failures());
    const std::string log = joined(peer->transcript());
    // The transcript shows the client's frame deciphered and with its markers in all three modes,
    // while server lines carry the bare text.
    EXPECT_NE(log.find("client> !^^!24@3,4,5$$"), std::string::npos) << log;
    EXPECT_NE(log.find("server> 25@1&0&3,4,5"), std::string::npos) << log;
    EXPECT_EQ(log.find("sessionkey"), std::string::npos) << "the session key must not be logged";
}

INSTANTIATE_TEST_SUITE_P(Settings, ScriptedExchange, ::testing::Values('0', '1', '9'));

struct FailureCase {
    const char* name;
    char mode;
    const char* script;
    const char* clientSends;  // plain frame text, or empty for nothing
    bool clientLeaves;
    // Looked for anywhere in the joined failures, so a part of the message is enough.
    const char* failure;
};

// A message with the right command but other cards doesn't fail at once: 24@3,5 is passed over and
// the step then runs into its time limit. In the last row the wait gives the client's close time
// to arrive before the send.
const FailureCase kFailures[] = {
    {"silent client", '0', "expect 24\n", "", false, "expected 24 but it did not come"},
    {"client leaves", '0', "expect 24\n", "", true, "expected 24 but the client closed"},
    {"other cards", '0', "expect 24@3,4\n", "!^^!24@3,5$$", false, "expected 24@3,4 but it did not come"},
    {"plain under 1", '1', "expect 24\n", "!^^!24@3$$", false, "bad frame"},
    {"no markers", '0', "expect 24\n", "24@3", false, "bad frame (frame markers missing)"},
    {"leaves before send", '0', "wait 100\nsend 9@\n", "", true, "closed the connection before this step"},
};

TEST(ScriptedGameServer, ReportsWhatDidNotHappen)
{
    for (const FailureCase& row : kFailures) {
        SCOPED_TRACE(row.name);
        // The short limit keeps the rows that must time out quick; each row's script is appended
        // to this section.
        auto peer = startPeer(std::string("[server s]\nexpect_timeout 200ms\n") + row.script, row.mode);
        LoopbackClient client;
        ASSERT_TRUE(client.connect(peer->serverPort("s")));
        // An empty string sends nothing at all, not even the NUL, which would be a frame of its
        // own.
        if (*row.clientSends) {
            client.send(std::string(row.clientSends) + '\0');
        }
        if (row.clientLeaves) {
            client.close();
        }
        EXPECT_FALSE(peer->wait());
        EXPECT_NE(joined(peer->failures()).find(row.failure), std::string::npos) << joined(peer->failures());
    }
}

TEST(ScriptedGameServer, ConnectionThatNeverCameIsAFailure)
{
    auto peer = startPeer("[server s]\nexpect 1\n");
    // No client ever connects, so the test ends the server itself. The script names no number of
    // connections, and the failure shows that one is then expected.
    peer->stop();
    EXPECT_NE(joined(peer->failures()).find("served 0 of 1 connections"), std::string::npos);
}

TEST(ScriptedGameServer, RawBytesArriveAsWritten)
{
    // `raw` sends no NUL unless the script writes \0, so 25@1&0 and &3,4 make up a single message
    // cut in two, the second half held back until 250 arrives.
    auto peer = startPeer(R"(
[server s]
raw 25@1&0
expect 250
raw &3,4\0
flood 8192
expect 91
garbage 64
close
)");
    LoopbackClient client;
    ASSERT_TRUE(client.connect(peer->serverPort("s")));
    std::string bytes;
    // Read by count, since readText would wait for a NUL that this part lacks.
    ASSERT_TRUE(client.readBytes(6, bytes));
    EXPECT_EQ(bytes, "25@1&0");
    EXPECT_TRUE(client.buffered().empty()) << "the second part waits for the client";
    client.send(std::string("!^^!250@$$") + '\0');
    ASSERT_TRUE(client.readText(bytes));
    EXPECT_EQ(bytes, "&3,4");
    ASSERT_TRUE(client.readBytes(8192, bytes));
    EXPECT_EQ(bytes, std::string(8192, 'x'));
    client.send(std::string("!^^!91@$$") + '\0');
    ASSERT_TRUE(client.readBytes(64, bytes));
    // A NUL among the garbage would end a message early for a client that splits at NULs.
    EXPECT_EQ(bytes.find('\0'), std::string::npos);
    EXPECT_TRUE(client.waitForClose());
    EXPECT_EQ(client.buffered(), "");
    EXPECT_TRUE(peer->wait()) << joined(peer->failures());
}

TEST(ScriptedGameServer, ServesConnectionsInTurnAndJoinsSplitClientFrames)
{
    auto peer = startPeer("[server s]\nconnections 2\nexpect 1@*&demo\nsend 1@ok\n");
    for (int round = 0; round < 2; ++round) {
        LoopbackClient client;
        ASSERT_TRUE(client.connect(peer->serverPort("s")));
        // Without a NUL the peer has to keep this half until the rest arrives. The * in the script
        // stands for the 7.
        client.send("!^^!1@7&de");  // one frame in two writes
        client.send(std::string("mo&k$$") + '\0');
        std::string text;
        ASSERT_TRUE(client.readText(text));
        EXPECT_EQ(text, "1@ok");
        // After the first round a connection is still to come; after the second the client is
        // still connected, as its destructor closes the socket only at the end of the loop body.
        EXPECT_FALSE(peer->finished());
    }
    EXPECT_TRUE(peer->wait()) << joined(peer->failures());
    EXPECT_TRUE(peer->finished());
}

} // namespace

namespace {

TEST(ScriptedGameServer, RulesKeepCountersAndHonourConditions)
{
    // The rules for one message run in the order written, so the send sees the counter already
    // lowered: 5 - 3 = 2, then -1 counts as no cards and leaves 2, then 2 - 2 = 0 turns 24@next
    // into 26@done. They also answer the first two plays, which the expect for 24@4,5 passes over.
    auto peer = startPeer(R"(
[server s]
set left 5
on 24 add left -{n0}
on 24 send 25@{n0}&{left}&{0}
on 24 when left=0 send 26@done
on 24 unless left=0 send 24@next
expect 24@4,5
close
)");
    LoopbackClient client;
    ASSERT_TRUE(client.connect(peer->serverPort("s")));
    const struct {
        const char* play;
        std::vector<std::string> replies;
    } turns[] = {
        {"1,2,3", {"25@3&2&1,2,3", "24@next"}},
        {"-1", {"25@0&2&-1", "24@next"}},
        {"4,5", {"25@2&0&4,5", "26@done"}},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.play);
        client.send("!^^!24@" + std::string(turn.play) + "$$" + '\0');
        for (const std::string& expected : turn.replies) {
            std::string text;
            ASSERT_TRUE(client.readText(text));
            EXPECT_EQ(text, expected);
        }
    }
    EXPECT_TRUE(client.waitForClose());
    EXPECT_TRUE(peer->wait()) << joined(peer->failures());
}

} // namespace

namespace {

TEST(ScriptedGameServer, CommandSentDuringAWaitStillMeetsTheNextExpect)
{
    // The client's answer comes while the script is still in its wait. It is sent only once, so if
    // the peer dropped it the expect would time out.
    auto peer = startPeer("[server s]\nexpect_timeout 300ms\nsend 24@turn\nwait 200\nexpect 24@3\nsend 25@ok\n");
    LoopbackClient client;
    ASSERT_TRUE(client.connect(peer->serverPort("s")));
    std::string text;
    ASSERT_TRUE(client.readText(text));
    client.send(std::string("!^^!250@$$") + '\0' + "!^^!24@3$$" + '\0');  // answered within the wait
    ASSERT_TRUE(client.readText(text));
    EXPECT_EQ(text, "25@ok");
    // The script has no close step, so the client ends the connection before the result is
    // awaited.
    client.close();
    EXPECT_TRUE(peer->wait()) << joined(peer->failures());
}

} // namespace

namespace {

// A wheel round: the total of the bets, one area's bet times its rate and the gold following.
TEST(ScriptedGameServer, SumsValuesAndMultipliesCounters)
{
    // {0:2} is the third number of the first argument: 10 x 6 - 15 = 45 brings gold to 1045, then
    // 0 x 6 - 21 = -21 brings it to 1024. Gold lasts from message to message while win is set
    // anew. A position or argument that isn't there, as in {0:11} and {1:0}, gives 0. Each round
    // needs its own `expect 10`.
    auto peer = startPeer(R"(
[server s]
set gold 1000
on 10 set win {0:2}
on 10 mul win 6
on 10 add win -{sum0}
on 10 add gold {win}
on 10 send 10@1&3&{sum0}&{win}&{gold}&{0:11}&{1:0}
on 11 send 11@{sum0}&{sum1}
expect 10
expect 10
expect 11
close
)");
    LoopbackClient client;
    ASSERT_TRUE(client.connect(peer->serverPort("s")));
    const struct {
        const char* bets;
        const char* reply;
    } rounds[] = {
        {"0,0,10,0,5", "10@1&3&15&45&1045&0&0"},
        {"20,1,0", "10@1&3&21&-21&1024&0&0"},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.bets);
        client.send("!^^!10@" + std::string(round.bets) + "$$" + '\0');
        std::string text;
        ASSERT_TRUE(client.readText(text));
        EXPECT_EQ(text, round.reply);
    }
    // Fractions add up and text that is no number counts as nothing, 2.5 + 1 = 3.5; the absent
    // second argument sums to 0.
    client.send(std::string("!^^!11@2.5,1,x$$") + '\0');
    std::string fraction;
    ASSERT_TRUE(client.readText(fraction));
    EXPECT_EQ(fraction, "11@3.5&0");
    EXPECT_TRUE(client.waitForClose());
    EXPECT_TRUE(peer->wait()) << joined(peer->failures());
}

} // namespace
