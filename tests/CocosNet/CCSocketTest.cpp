/*
 * Checks IPv4 address handling and a TCP socket wrapper against a real peer on loopback. The tests
 * that reach a peer take its port, connect, let it accept, and then poll checkConnected, because a
 * true result from connect does not yet mean the connection stands. From there the peer sends,
 * closes or resets on demand, and the test watches what read, write and the readiness calls
 * report. Log output is caught by a hook that refers to a local vector, so the hook is removed
 * before that vector goes out of scope.
 */
#include "RawPeer.h"

#include "base/ccLog.h"
#include "common/CocosNet/CCInetAddress.h"
#include "common/CocosNet/CCSocket.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

TEST(CCInetAddress, DottedAddressAndPort)
{
    CCInetAddress none;
    EXPECT_EQ(none.getPort(), 0);
    EXPECT_STREQ(none.getIp(), "0.0.0.0");
    EXPECT_EQ(none.getLength(), 16);
    EXPECT_FALSE(none.isUsable());

    CCInetAddress a;
    a.setIp("127.0.0.1");
    a.setPort(9095);
    EXPECT_STREQ(a.getIp(), "127.0.0.1");
    EXPECT_EQ(a.getPort(), 9095);
    EXPECT_STREQ(a.toString(), "127.0.0.1:9095");
    EXPECT_TRUE(a.isUsable());
    // The port is stored in network byte order, while getPort gives it back in host order.
    EXPECT_EQ(a.sin_port, htons(9095));
    EXPECT_EQ(a.sin_family, AF_INET);

    CCInetAddress copy(static_cast<const sockaddr_in*>(&a));
    EXPECT_STREQ(copy.toString(), "127.0.0.1:9095");
    CCInetAddress built("10.1.2.3", 8089);
    EXPECT_STREQ(built.toString(), "10.1.2.3:8089");
    // The numeric overload takes the address in network byte order, hence the htonl.
    built.setIp(htonl(INADDR_LOOPBACK));
    EXPECT_STREQ(built.getIp(), "127.0.0.1");
    built.setIp("10.1.2.3");
    built.setHost("localhost"); // answered from the hosts file
    EXPECT_STREQ(built.getIp(), "127.0.0.1");
}

TEST(CCInetAddress, TextsThatAreNotDottedAddressesAreUnusable)
{
    std::vector<std::string> lines;
    setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    const char* cases[] = {"localhost", "game.example", "1.2.3", "256.1.1.1", " 1.2.3.4", "1.2.3.4 ", "", "0x7f.0.0.1", nullptr};
    for (const char* text : cases) {
        CCInetAddress a;
        a.setIp("127.0.0.1");
        a.setPort(9000);
        a.setIp(text);
        EXPECT_FALSE(a.isUsable()) << (text ? text : "(null)");
    }
    setLogHook(nullptr);
    EXPECT_EQ(lines.size(), sizeof(cases) / sizeof(cases[0]));
}

TEST(CCSocket, NothingHappensWithoutAHandle)
{
    CCSocket s;
    char buffer[8];
    EXPECT_FALSE(s.hasHandle());
    EXPECT_EQ(s.read(buffer, sizeof(buffer)), -1);
    EXPECT_EQ(s.write("x", 1), -1);
    EXPECT_FALSE(s.isReadable());
    EXPECT_FALSE(s.isWritable());
    s.close();
    s.disconnect();
}

TEST(CCSocket, UnusableAddressDoesNotConnect)
{
    std::vector<std::string> lines;
    setLogHook([&lines](const std::string& line) { lines.push_back(line); });
    CCSocket s;
    CCInetAddress a;
    a.setIp("not-an-address");
    a.setPort(9000);
    s.setInetAddress(a);
    EXPECT_FALSE(s.connect());
    setLogHook(nullptr);
    // The bad text already logs a line in setIp, so the last line is the one that belongs to
    // connect.
    EXPECT_EQ(lines.back(), "Assert failed: _connect");
}

TEST(CCSocket, ConnectsReadsWritesAndSeesThePeerClose)
{
    RawPeer peer;
    CCSocket s;
    s.setInetAddress(CCInetAddress("127.0.0.1", peer.port()));
    ASSERT_TRUE(s.connect());
    ASSERT_TRUE(peer.accept());
    ASSERT_TRUE(keepTrying([] {}, [&s] { return s.checkConnected() == CCSocket::kConnected; }));
    EXPECT_TRUE(s.isWritable());
    char buffer[16];
    EXPECT_FALSE(s.isReadable());
    // An open connection with nothing to read gives kWouldBlock, which callers must tell apart
    // from the 0 that marks the peer's close.
    EXPECT_EQ(s.read(buffer, sizeof(buffer)), CCSocket::kWouldBlock);

    // Six bytes: the five letters and the terminating NUL.
    EXPECT_EQ(s.write("hello", 6), 6);
    EXPECT_EQ(peer.receiveBytes(6), std::string("hello", 6));
    ASSERT_TRUE(peer.send("abc"));
    ASSERT_TRUE(keepTrying([] {}, [&s] { return s.isReadable(); }));
    EXPECT_EQ(s.read(buffer, sizeof(buffer)), 3);
    peer.closeClient();
    // A close by the peer also makes the socket readable; the read then returns 0.
    ASSERT_TRUE(keepTrying([] {}, [&s] { return s.isReadable(); }));
    EXPECT_EQ(s.read(buffer, sizeof(buffer)), 0);
}

TEST(CCSocket, RefusedConnectionIsReportedAsFailed)
{
    CCSocket s;
    s.setInetAddress(CCInetAddress("127.0.0.1", RawPeer::closedPort()));
    if (!s.connect())
        return; // refused at once: also a failure the caller sees
    EXPECT_TRUE(keepTrying([] {}, [&s] { return s.checkConnected() == CCSocket::kConnectFailed; }));
}

TEST(CCSocket, WritingToAResetPeerFailsWithoutASignal)
{
    RawPeer peer;
    CCSocket s;
    s.setInetAddress(CCInetAddress("127.0.0.1", peer.port()));
    ASSERT_TRUE(s.connect());
    ASSERT_TRUE(peer.accept());
    ASSERT_TRUE(keepTrying([] {}, [&s] { return s.checkConnected() == CCSocket::kConnected; }));
    peer.resetClient();
    int result = 0;
    // The first write after the reset may still be accepted locally, so writing repeats until -1
    // comes back. A SIGPIPE here would end the whole test program.
    EXPECT_TRUE(keepTrying([&] { result = s.write("x", 1); }, [&] { return result == -1; }));
}

} // namespace
