// The demo's start script: it reuses a demo peer it started before, and a port taken by another
// program stops it with a message naming the port, before any client could reach a stranger.
#include "PeerTestSupport.h"
#include "support/TempDir.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdio>

namespace {

// What one run of the script left behind. The status is the raw value of pclose, so 0 means a
// normal exit with code 0, and -1 also covers a script that could not be started.
struct ScriptRun {
    int status = -1;
    std::string out, err;
};

// Gives the script a temporary build folder of the layout it expects, with tools/qixpeer_server
// linked to the real program. The script records its peer in demo-peer.pid there, which is how the
// tests and TearDown find that process.
class StartDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::mkdir((build.path() + "tools").c_str(), 0700);
        ASSERT_EQ(::symlink(peerProgramPath().c_str(), (build.path() + "tools/qixpeer_server").c_str()), 0);
    }
    void TearDown() override
    {
        // The peer outlives the script that started it, so it has to be ended here. stoi stops at
        // the newline after the number.
        const std::string pid = build.read("demo-peer.pid");
        if (!pid.empty())
            ::kill(std::stoi(pid), SIGTERM);
    }
    ScriptRun start(const std::string& scenario)
    {
        const std::string file = build.write("scenario.peer", scenario);
        // popen pipes only standard output, so standard error goes to a file and the tests can
        // check the two apart.
        const std::string command = "QIX_DEMO_SCENARIO='" + file + "' '" QIX_SOURCE_DIR "/tools/peer/start-demo.sh' '" +
                                    build.path() + "' 2>'" + build.path() + "err'";
        ScriptRun run;
        FILE* script = ::popen(command.c_str(), "r");
        char line[256];
        while (script && std::fgets(line, sizeof line, script))
            run.out += line;
        // pclose waits for the script to end, so its error file is read only afterwards.
        run.status = script ? ::pclose(script) : -1;
        run.err = build.read("err");
        return run;
    }
    TempDir build;
};

TEST_F(StartDemoTest, APeerStillRunningIsReusedAndSaysSo)
{
    const ScriptRun first = start("timeout 60\n[server s]\nport 0\nconnections 0\n");
    ASSERT_EQ(first.status, 0) << first.err;
    std::string pid = build.read("demo-peer.pid");
    // The newline would spoil the searches for "pid N" in the script's messages.
    while (!pid.empty() && pid.back() == '\n')
        pid.pop_back();
    ASSERT_FALSE(pid.empty());
    EXPECT_NE(first.out.find("pid " + pid), std::string::npos) << first.out;

    const ScriptRun again = start("timeout 60\n[server s]\nport 0\nconnections 0\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("reusing the demo peer already running (pid " + pid), std::string::npos) << again.err;
    // The file still names the first process, so the second run started no peer of its own.
    EXPECT_EQ(build.read("demo-peer.pid"), pid + "\n");
}

TEST_F(StartDemoTest, APortTakenByAnotherProgramIsNamed)
{
    const int stranger = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, so bind picks a free one and getsockname below tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(stranger, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(stranger, 4), 0);
    ASSERT_EQ(::getsockname(stranger, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const int port = ntohs(address.sin_port);

    // The stranger's socket stays open until the script has returned, so the port is taken for the
    // whole run.
    const ScriptRun run = start("timeout 60\n[server s]\nport " + std::to_string(port) + "\nconnections 0\n");
    ::close(stranger);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("port " + std::to_string(port) + " is taken by another program"), std::string::npos)
        << run.err;
    // A failed start leaves no pid behind, so a later run cannot take it for a peer to reuse.
    EXPECT_TRUE(build.read("demo-peer.pid").empty());
}

} // namespace
