// qixpeer_server as a process: it prints its ports, serves, and tells by its exit status whether
// the scenario went as scripted.
#include "LoopbackClient.h"
#include "PeerTestSupport.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each test gets its own folder with a deployment file holding the test keys. start() puts the
// scenario beside it and runs the program over a pipe; the caller owns the returned stream and
// must pclose it, which waits for the program and yields its status.
class PeerProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the X's in place, so this has to be a writable array.
        char pattern[] = "/tmp/qixpeer-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the program starts.
        std::ofstream(folder + "/deployment.json")
            << "{\"socketMessageKey\":\"" << testSocketKey() << "\",\"loginRecordKey\":\"" << testLoginKey() << "\"}";
    }

    void TearDown() override
    {
        // rmdir removes only an empty folder, so the files go first.
        std::remove((folder + "/deployment.json").c_str());
        std::remove((folder + "/scenario.peer").c_str());
        rmdir(folder.c_str());
    }

    // Starts the program on the scenario and reads the port of server "s" from its output.
    FILE* start(const std::string& scenario, int& port)
    {
        std::ofstream(folder + "/scenario.peer") << scenario;
        const std::string command = peerProgramPath() + " --deployment " + folder + "/deployment.json " + folder +
                                    "/scenario.peer 2>/dev/null";
        FILE* out = popen(command.c_str(), "r");
        char line[256];
        port = -1;
        while (out && std::fgets(line, sizeof line, out)) {
            // A line that does not match leaves port untouched; it stays -1 if the output ends
            // without one.
            std::sscanf(line, "server s %d", &port);
            // Reading on past "ready" would block until the program writes again or ends.
            if (std::string(line) == "ready\n") {
                break;
            }
        }
        return out;
    }

    std::string folder;
};

TEST_F(PeerProcess, ExitStatusTellsWhetherTheScriptWasFollowed)
{
    // The script expects 24@3,4: the first client sends it, the second sends only a 250 message.
    const struct {
        const char* name;
        const char* clientSends;
        int status;
    } cases[] = {
        {"followed", "!^^!24@3,4$$", 0},
        {"expected command missing", "!^^!250@$$", 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        int port = -1;
        FILE* out = start("timeout 20\n[server s]\nport 0\nexpect_timeout 300ms\nexpect 24@3,4\nsend 25@ok\n", port);
        ASSERT_NE(out, nullptr);
        ASSERT_GT(port, 0);
        {
            LoopbackClient client;
            ASSERT_TRUE(client.connect(port));
            client.send(std::string(row.clientSends) + '\0');
            std::string text;
            // The script sends 25@ok only after its expect is met, so the failing row has no reply
            // to wait for.
            if (row.status == 0) {
                ASSERT_TRUE(client.readText(text));
                EXPECT_EQ(text, "25@ok");
            }
        }
        const int status = pclose(out);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), row.status);
    }
}

TEST_F(PeerProcess, RefusesAScenarioItCannotRead)
{
    int port = -1;
    FILE* out = start("[server s]\nexpect\n", port);
    ASSERT_NE(out, nullptr);
    const int status = pclose(out);
    ASSERT_TRUE(WIFEXITED(status));
    // An unreadable scenario gives 2, distinct from the 1 of a script that was not followed.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

} // namespace
