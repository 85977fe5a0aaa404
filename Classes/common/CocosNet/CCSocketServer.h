#pragma once
#include "CCInetAddress.h"
#include "CCSocket.h"
#include "INetDelegate.h"
#include "NulFramer.h"
#include "base/Ref.h"

#include <cstddef>
#include <deque>
#include <string>

namespace cocos2d {

// The one TCP connection of the running game to its game server, polled once per frame by the
// scheduler.  Received bytes are cut into messages at their NUL bytes (a message may arrive over
// several reads), deciphered when the settings say so, parsed and handed to the delegate.  Writes
// that the socket cannot take at once are kept and sent, in order, on the next polls.
class CCSocketServer : public Ref {
public:
    enum Status {
        kStatusClosed = 0,
        kStatusConnected = 1,
        kStatusConnecting = 2,
        kStatusTimedOut = 3,
        kStatusConnectFailed = 4,
    };
    static constexpr int kReadBufferSize = 8192;
    // Messages handed to the delegate in one frame: always the first kMaxMessagesPerTick, then
    // more while the frame's message handling has taken less than kMessageSecondsPerTick. The
    // rest wait, read but not yet handled, for the next frames (and the socket is not read
    // meanwhile, so a flooding peer is held back by TCP). A frame so stays short, and a flood of
    // small messages is still worked through in seconds.
    static constexpr int kMaxMessagesPerTick = 40;
    static constexpr double kMessageSecondsPerTick = 0.004;
    // Another time budget (0: only the first kMaxMessagesPerTick, as before budgets; benchmarks).
    void setMessageSecondsPerTick(double seconds) { _messageSeconds = seconds; }
    // Unsent bytes beyond this mean the peer has stopped reading: the connection is given up.
    static constexpr size_t kMaxQueuedBytes = 4u << 20;

    static CCSocketServer* getInstance();
    static void destroyInstance();
    // Called by a delegate's destructor: it is no longer reported to.
    static void forgetDelegate(INetDelegate* delegate);

    void setInetAddress(const CCInetAddress& address) { _address = address; }
    CCInetAddress* getInetAddress() { return &_address; }
    void setConnectTimeout(float seconds) { _connectTimeout = seconds; }
    float getConnectTimeout() const { return _connectTimeout; }
    void setDelegate(INetDelegate* delegate) { _delegate = delegate; }
    INetDelegate* getDelegate() const { return _delegate; }
    int getStatus() const { return _status; }
    bool isConnected() const { return _status == kStatusConnected; }

    // From state 0, 3 or 4: starts connecting (state 2, true).  A connection that fails at once
    // (also an unusable address) gives state 4 and onExceptionCaught(4) before false is returned.
    bool connect();
    // Sends the bytes, or keeps what the socket cannot take now for the next polls.  Returns the
    // length when sent or kept, -1 when not connected or when the write failed.  After a failed
    // write nothing more is written; what the peer sent before it went away is still handled in
    // the next polls, then the connection closes (state 0) and reports onDisconnected.
    int send(const char* data, int length);
    void close();      // state 1 or 2: to 0 with onDisconnected
    void disconnect(); // state 1 or 2: to 3 with onDisconnected

    void onTick(float dt);
    bool receiveMessages(); // one read and its messages; true when the connection ended
    size_t getBacklogBytes() const { return _backlog.size(); }
    bool sendQueued();      // one write of the oldest kept bytes; true when nothing more can be written
    void startPolling();
    void stopPolling();

    size_t getQueuedBytes() const { return _queuedBytes; }

    ~CCSocketServer() override;

private:
    struct _SENDBUFFER {
        std::string data;
        int written = 0;
        int total = 0;
    };

    CCSocketServer();
    void endConnection(int status); // stop polling, close, forget unsent and unfinished data
    bool deliver(const char* text, size_t length, unsigned connection);
    // Frames the bytes into messages while this frame's budget lasts; true when the connection
    // ended. Bytes beyond the budget go to the backlog.
    bool feedFramer(const char* bytes, size_t length);
    bool mayDeliver() const; // this frame's budget of messages or of time is not spent yet
    bool queue(const char* data, size_t length);
    bool failWrite();
    void failWriteAfterReading();

    bool _scheduled = false;
    float _connectElapsed = 0.0f;
    float _connectTimeout = 30.0f;
    std::deque<_SENDBUFFER> _sendQueue;
    size_t _queuedBytes = 0;
    CCInetAddress _address;
    CCSocket _socket;
    char _readBuffer[kReadBufferSize + 1];
    NulFramer _framer;
    std::string _backlog;  // read, not yet framed: waits for the next frame's budget
    int _budget = 0;       // messages this frame delivers whatever they take
    double _deadline = 0;  // beyond those, more are delivered until this time (frameclock)
    double _messageSeconds = kMessageSecondsPerTick;
    int _status = kStatusClosed;
    bool _writeFailed = false; // the peer is gone: what it sent is read, then the connection ends
    unsigned _connection = 0; // changes whenever a connection starts or ends
    INetDelegate* _delegate = nullptr;
};

} // namespace cocos2d
