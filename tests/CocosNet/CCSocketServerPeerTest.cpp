// The client's message and socket classes against the scripted peer, whose wire code is its own.
#include "NetSettingsFixture.h"
#include "RawPeer.h"

#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/CocosNet/CCMessage.h"
#include "common/CocosNet/CCSocketServer.h"
#include "peer/Peer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Logs in when connected, answers the login reply with command 24, records what comes.
class LoginDelegate : public INetDelegate {
public:
    void onMessageReceived(CCMessage* message) override
    {
        std::string line = std::to_string(message->getCmd()) + "@";
        for (unsigned i = 0; i < message->getItemCount(); ++i)
            line += (i ? "&" : "") + std::string(message->getItem(i));
        events.push_back(line);
        // Command 1 is the login as well as its reply. The answer is sent from inside the handler,
        // so send is also tested while a received message is being handed on.
        if (message->getCmd() == 1)
            sendCommand(24, {"x", "3,4,5"});
    }
    void onConnected() override
    {
        events.push_back("connected");
        sendCommand(1, {"3", "demo", "key"});
    }
    void onConnectTimeout() override { events.push_back("timeout"); }
    void onDisconnected() override { events.push_back("disconnected"); }
    void onExceptionCaught(int status) override { events.push_back("exception " + std::to_string(status)); }

    std::vector<std::string> events;

private:
    static void sendCommand(int cmd, const std::vector<std::string>& items)
    {
        CCMessage m;
        m.setCmd(cmd);
        for (const auto& item : items)
            m.addItem(item.c_str());
        m.pack();
        // The length includes the terminating zero, which marks the end of a text in the stream.
        CCSocketServer::getInstance()->send(m.getData(), m.getDataLength());
    }
};

class CCSocketServerPeerTest : public NetSettingsFixture {
protected:
    void TearDown() override
    {
        // The socket server goes first, while the Director whose scheduler calls it still exists;
        // the settings are restored last.
        CCSocketServer::destroyInstance();
        Director::reset();
        NetSettingsFixture::TearDown();
    }
};

TEST_F(CCSocketServerPeerTest, TalksToTheScriptedPeerInEveryMode)
{
    for (const char* mode : {"0", "1", "9"}) {
        // The lines are the peer's side of the talk, in order: each "expect" matches something
        // LoginDelegate sends, and the first "send" is the reply that brings out command 24. Port
        // 0 leaves the choice of a free port to the system, so the real one is asked for after the
        // start.
        const std::string script = std::string("timeout 10\nencrypt ") + mode +
                                   "\n[server game]\nport 0\n"
                                   "expect 1@3&demo&key\n"
                                   "send 1@10001&welcome\n"
                                   "expect 24@x&3,4,5\n"
                                   "send 25@1&3,4,5\n"
                                   "send 254@a;b#c,d\n"
                                   "close\n";
        qixpeer::Scenario scenario;
        std::string error;
        ASSERT_TRUE(qixpeer::parseScenario(script, scenario, error)) << error;
        // The peer enciphers with code of its own, so both sides need the same key here and the
        // same mode, set below for the client.
        scenario.cipher.socketKey = key();
        scenario.loginKey = "unused";
        scenario.pacePercent = 0;
        qixpeer::Peer peer(scenario);
        ASSERT_TRUE(peer.start(error)) << error;

        setMode(mode);
        LoginDelegate delegate;
        // The same instance serves the three passes, so each one also shows that a connection can
        // follow an ended one. The delegate and the address are new each time.
        CCSocketServer* server = CCSocketServer::getInstance();
        server->setDelegate(&delegate);
        server->setInetAddress(CCInetAddress("127.0.0.1", static_cast<unsigned short>(peer.serverPort("game"))));
        ASSERT_TRUE(server->connect());
        // Nothing else runs the scheduler, so without these frames the client would neither finish
        // connecting nor read. The wait ends with the disconnection, the last event of the script,
        // or after five seconds.
        keepTrying([] { Director::getInstance()->getScheduler()->update(1.0f / 60); },
                   [&delegate] { return !delegate.events.empty() && delegate.events.back() == "disconnected"; },
                   5000);
        EXPECT_TRUE(peer.wait()) << mode;
        for (const auto& failure : peer.failures())
            ADD_FAILURE() << mode << ": " << failure;
        // The order matters as much as the content: "disconnected" may come only after the three
        // texts the peer sent before closing.
        EXPECT_EQ(delegate.events, (std::vector<std::string>{"connected", "1@10001&welcome", "25@1&3,4,5",
                                                             "254@a;b#c,d", "disconnected"}))
            << mode;
    }
}

} // namespace
