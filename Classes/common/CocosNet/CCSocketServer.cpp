/*
 * Runs the client side of one connection from the scheduler's ticks. connect starts the attempt
 * and the polling; once connected, a tick reads bytes, passes them through the framer to deliver
 * and the delegate, then sends what is queued. A connection ends through endConnection, which
 * clears the buffers and raises _connection, so that code which has called a handler can tell that
 * its connection is gone. The delegate is told after that.
 */
#include "CCSocketServer.h"

#include "CCMessage.h"
#include "CipherSettings.h"
#include "base/Director.h"
#include "base/FrameClock.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "common/MessageCipher.h"

#include <cstring>

namespace cocos2d {

namespace {
CCSocketServer* g_server = nullptr;
// A peer that floods the connection cannot hold a frame for ever.
const int kMaxReadsPerTick = 64;
const int kMaxWritesPerTick = 64;
int g_deliveredThisTick = 0;
} // namespace

// Up to the budget, messages go out even when time has run out; beyond it they go on while the
// deadline has not passed. A slow frame thus still makes progress.
bool CCSocketServer::mayDeliver() const { return _budget > 0 || frameclock::now() < _deadline; }

// Without this the server would keep calling a delegate that no longer exists.
INetDelegate::~INetDelegate() { CCSocketServer::forgetDelegate(this); }

CCSocketServer* CCSocketServer::getInstance()
{
    if (!g_server) {
        g_server = new CCSocketServer();
        // The hook looks up g_server when it runs, so one registration serves later instances too.
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            // A director torn down (between tests) takes the poll's registration with it.
            Director::addResetHook([] {
                if (g_server)
                    g_server->stopPolling();
            });
        }
    }
    return g_server;
}

void CCSocketServer::destroyInstance()
{
    if (g_server) {
        CCSocketServer* server = g_server;
        g_server = nullptr;
        server->release();
    }
}

void CCSocketServer::forgetDelegate(INetDelegate* delegate)
{
    if (g_server && g_server->_delegate == delegate)
        g_server->_delegate = nullptr;
}

CCSocketServer::CCSocketServer() { std::memset(_readBuffer, 0, sizeof(_readBuffer)); }

CCSocketServer::~CCSocketServer()
{
    stopPolling();
    _socket.close();
}

void CCSocketServer::startPolling()
{
    if (_scheduled)
        return;
    Director::getInstance()->getScheduler()->scheduleSelector(CC_SCHEDULE_SELECTOR(CCSocketServer::onTick), this, 0,
                                                              false);
    _scheduled = true;
}

void CCSocketServer::stopPolling()
{
    if (!_scheduled)
        return;
    _scheduled = false;
    Director::getInstance()->getScheduler()->unscheduleSelector(CC_SCHEDULE_SELECTOR(CCSocketServer::onTick), this);
}

// Leaves telling the delegate to its callers, who do so afterwards; a handler then finds the old
// state cleared and may call connect at once. The raised _connection makes numbers saved earlier
// out of date.
void CCSocketServer::endConnection(int status)
{
    stopPolling();
    _socket.close();
    _status = status;
    _writeFailed = false;
    ++_connection;
    if (_framer.unfinishedLength())
        log("connection ended inside a message: %u bytes dropped", static_cast<unsigned>(_framer.unfinishedLength()));
    _framer.reset();
    _backlog.clear();
    if (_queuedBytes)
        log("connection ended with %u bytes unsent", static_cast<unsigned>(_queuedBytes));
    _sendQueue.clear();
    _queuedBytes = 0;
}

bool CCSocketServer::connect()
{
    if (_status == kStatusConnected || _status == kStatusConnecting)
        return false;
    _socket.setInetAddress(_address);
    if (_socket.connect()) {
        _connectElapsed = 0.0f;
        ++_connection;
        _framer.reset();
        startPolling();
        _status = kStatusConnecting;
        return true;
    }
    // A failure at once is reported to the delegate before this call returns false; a refusal
    // because a connection exists makes no callback.
    endConnection(kStatusConnectFailed);
    if (_delegate)
        _delegate->onExceptionCaught(kStatusConnectFailed);
    return false;
}

void CCSocketServer::close()
{
    if (_status != kStatusConnected && _status != kStatusConnecting)
        return;
    endConnection(kStatusClosed);
    if (_delegate)
        _delegate->onDisconnected();
}

// Differs from close in the status it leaves.
void CCSocketServer::disconnect()
{
    if (_status != kStatusConnected && _status != kStatusConnecting)
        return;
    endConnection(kStatusTimedOut);
    if (_delegate)
        _delegate->onDisconnected();
}

void CCSocketServer::onTick(float dt)
{
    if (_status == kStatusConnected) {
        // Compared after handlers have run, to stop work meant for a connection they ended.
        const unsigned connection = _connection;
        const double start = frameclock::now();
        _budget = kMaxMessagesPerTick;
        _deadline = start + _messageSeconds;
        g_deliveredThisTick = 0;
        // The frame's report (a long frame is told apart by what took the time) counts them; a
        // handler may end the connection or the server itself, so the count is not a member.
        struct Report {
            double start;
            ~Report()
            {
                if (g_deliveredThisTick)
                    Director::getInstance()->noteMessagesHandled(g_deliveredThisTick, frameclock::now() - start);
            }
        } report{start};
        if (!_backlog.empty()) {
            // Older bytes go first to keep the order. They are moved out because feedFramer
            // appends what is not taken to _backlog.
            const std::string waiting = std::move(_backlog);
            _backlog.clear();
            if (feedFramer(waiting.data(), waiting.size()) || connection != _connection)
                return;
        }
        // A non-empty backlog stops the reading, so leftover bytes are not overtaken by newer
        // ones; what is unread stays with the socket.
        for (int i = 0; i < kMaxReadsPerTick && mayDeliver() && _backlog.empty() && _socket.isReadable(); ++i) {
            if (receiveMessages() || connection != _connection)
                return;
        }
        if (_writeFailed) {
            // The peer's data came before its end: once none is left to handle, the connection ends.
            if (_backlog.empty() && !_socket.isReadable()) {
                endConnection(kStatusClosed);
                if (_delegate)
                    _delegate->onDisconnected();
            }
            return;
        }
        for (int i = 0; i < kMaxWritesPerTick && !_sendQueue.empty() && _socket.isWritable(); ++i) {
            if (sendQueued())
                return;
        }
        return;
    }
    if (_status != kStatusConnecting)
        return;
    switch (_socket.checkConnected()) {
    case CCSocket::kConnected:
        // Set before the callback, so that onConnected can already send.
        _status = kStatusConnected;
        if (_delegate)
            _delegate->onConnected();
        break;
    case CCSocket::kConnectFailed:
        endConnection(kStatusConnectFailed);
        if (_delegate)
            _delegate->onExceptionCaught(kStatusConnectFailed);
        break;
    default:
        // The sum is tested before dt is added: with a limit of 1.0 and ticks of 0.4 it reads 0,
        // 0.4, 0.8 and 1.2, so the fourth tick times out.
        if (_connectElapsed > _connectTimeout) {
            endConnection(kStatusTimedOut);
            _connectElapsed = 0.0f;
            if (_delegate)
                _delegate->onConnectTimeout();
        } else {
            _connectElapsed += dt;
        }
        break;
    }
}

// True tells the caller to stop, as the connection ended. A close by the peer (0) and an error
// (-1) end it alike.
bool CCSocketServer::receiveMessages()
{
    int n = _socket.read(_readBuffer, kReadBufferSize);
    if (n == CCSocket::kWouldBlock)
        return false;
    if (n <= 0) {
        endConnection(kStatusClosed);
        if (_delegate)
            _delegate->onDisconnected();
        return true;
    }
    // `n` can equal kReadBufferSize, so the buffer needs one byte more than that.
    _readBuffer[n] = '\0';
    return feedFramer(_readBuffer, static_cast<size_t>(n));
}

bool CCSocketServer::feedFramer(const char* bytes, size_t length)
{
    const unsigned connection = _connection;
    const size_t taken = _framer.feed(bytes, length, [this, connection](const char* text, size_t textLength) {
        ++g_deliveredThisTick;
        if (!deliver(text, textLength, connection))
            return false;
        --_budget;
        // False asks the framer to stop; if it then reports 60 of 100 bytes taken, the other 40
        // wait in _backlog for the next tick.
        return mayDeliver();
    });
    // After a change of connection the rest belongs to the old one and must not enter the new
    // backlog.
    if (connection != _connection)
        return true;
    if (taken < length)
        _backlog.append(bytes + taken, length - taken);
    return false;
}

bool CCSocketServer::deliver(const char* text, size_t length, unsigned connection)
{
    std::string deciphered;
    if (netCipherMode() == "1") {
        deciphered = decryptMessage(std::string(text, length), netCipherKey());
        text = deciphered.c_str();
    }
    log("%s", text);
    // Lives on the stack, so a handler must copy what it wants to keep.
    CCMessage message;
    message.initFlag(0);
    if (message.parse(text, '@', '&') && _delegate)
        _delegate->onMessageReceived(&message);
    // A handler that closed (or closed and reconnected) ends this connection's messages.
    return connection == _connection && _status == kStatusConnected;
}

// Ends the connection at once, dropping unread data, unlike failWriteAfterReading.
bool CCSocketServer::failWrite()
{
    log("send failed: the connection is closed");
    endConnection(kStatusClosed);
    if (_delegate)
        _delegate->onDisconnected();
    return true;
}

void CCSocketServer::failWriteAfterReading()
{
    // A server may send its last messages and close at once; a reply to one of them fails, and
    // those still unread must not be lost with it.  Ending here (inside a message's handler) would
    // drop them, so the next polls read them first.
    log("send failed: the connection is closed; what was received is still handled");
    // _status stays connected so that onTick goes on reading; this flag makes send refuse and
    // onTick end the connection later.
    _writeFailed = true;
    _sendQueue.clear();
    _queuedBytes = 0;
}

bool CCSocketServer::queue(const char* data, size_t length)
{
    if (_queuedBytes + length > kMaxQueuedBytes) {
        log("send: more than %u bytes wait for the peer, which reads nothing", static_cast<unsigned>(kMaxQueuedBytes));
        return false;
    }
    _SENDBUFFER entry;
    entry.data.assign(data, length);
    entry.total = static_cast<int>(length);
    _sendQueue.push_back(std::move(entry));
    _queuedBytes += length;
    return true;
}

int CCSocketServer::send(const char* data, int length)
{
    if (_status != kStatusConnected) {
        log("send: not connected (state %d)", _status);
        return -1;
    }
    if (_writeFailed) {
        log("send: the connection is closing");
        return -1;
    }
    if (!data || length < 0)
        return -1;
    if (length == 0)
        return 0;
    Scheduler::noteMessageSent();
    int written = 0;
    if (_sendQueue.empty()) { // otherwise these bytes go after the ones still waiting
        written = _socket.write(data, length);
        if (written == -1) {
            failWriteAfterReading();
            return -1;
        }
        if (written == CCSocket::kWouldBlock)
            written = 0;
    }
    // Part of the message may already be out, so a rest that cannot be queued would cut the stream
    // in the middle; the connection ends instead, and onDisconnected runs before send returns.
    if (written < length && !queue(data + written, static_cast<size_t>(length - written))) {
        failWrite();
        return -1;
    }
    // Accepted, not necessarily sent: if the socket takes 60 of 100 bytes, 40 are queued and the
    // result is 100.
    return length;
}

// True means the write failed and the queue was dropped; an empty queue or a full socket gives
// false.
bool CCSocketServer::sendQueued()
{
    if (_sendQueue.empty())
        return false;
    _SENDBUFFER& front = _sendQueue.front();
    int n = _socket.write(front.data.data() + front.written, front.total - front.written);
    log("CCSOCKET WRITE %d", n);
    if (n == -1) {
        failWriteAfterReading();
        return true;
    }
    if (n == CCSocket::kWouldBlock)
        return false;
    // A partly written entry stays at the front, so its remaining bytes go out before later ones.
    front.written += n;
    _queuedBytes -= static_cast<size_t>(n);
    if (front.written >= front.total)
        _sendQueue.pop_front();
    return false;
}

} // namespace cocos2d
