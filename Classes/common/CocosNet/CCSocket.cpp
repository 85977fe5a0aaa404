/*
 * Drives one TCP socket without blocking the caller. open makes the handle, connect starts the
 * attempt (opening first if needed), and the caller then polls checkConnected until the attempt is
 * settled; after that isReadable, isWritable, read and write move the bytes. They share _handle,
 * where -1 means no socket.
 */
#include "CCSocket.h"

#include "base/Macros.h"
#include "base/ccLog.h"

#include <cerrno>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace cocos2d {

CCSocket::CCSocket() = default;

CCSocket::~CCSocket() { close(); }

// Drops an earlier handle first, so that calling it again leaks none. Non-blocking mode has to be
// on before connect, which would otherwise wait for the peer.
bool CCSocket::open()
{
    close();
    _handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (_handle < 0) {
        log("create socket failed");
        return false;
    }
    int flags = ::fcntl(_handle, F_GETFL, 0);
    if (flags < 0 || ::fcntl(_handle, F_SETFL, flags | O_NONBLOCK) < 0) {
        log("set unblocking failed");
        close();
        return false;
    }
    int on = 1;
    if (::setsockopt(_handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) < 0) {
        log("set nodelay failed");
        close();
        return false;
    }
    return true;
}

bool CCSocket::connect()
{
    if (!m_oInetAddress.isUsable()) {
        CCASSERT(false, "_connect");
        return false;
    }
    if (_handle < 0 && !open())
        return false;
    int result = ::connect(_handle, m_oInetAddress.getSockAddr(), static_cast<socklen_t>(m_oInetAddress.getLength()));
    if (result == 0)
        return true;
    // After EINTR the attempt goes on in the background, as after EINPROGRESS.
    if (errno == EINPROGRESS || errno == EINTR)
        return true;
    log("connect to %s failed: errno %d", m_oInetAddress.toString(), errno);
    return false;
}

short CCSocket::pollFor(short events)
{
    if (_handle < 0)
        return 0;
    // The kernel reports POLLERR and POLLHUP whether asked for or not, so callers must test the
    // bits they want.
    pollfd entry{_handle, events, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 ? entry.revents : 0;
}

int CCSocket::checkConnected()
{
    short revents = pollFor(POLLOUT);
    if (!revents)
        return kConnecting;
    // A failed attempt also makes the socket writable, so SO_ERROR has to be read before POLLOUT
    // may count as connected.
    int error = 0;
    socklen_t size = sizeof(error);
    if (::getsockopt(_handle, SOL_SOCKET, SO_ERROR, &error, &size) < 0 || error != 0) {
        log("connect to %s failed: errno %d", m_oInetAddress.toString(), error);
        return kConnectFailed;
    }
    if (revents & (POLLERR | POLLHUP))
        return kConnectFailed;
    return (revents & POLLOUT) ? kConnected : kConnecting;
}

// Counting a hangup or error as readable lets the caller's next read report the end of the
// connection.
bool CCSocket::isReadable() { return (pollFor(POLLIN) & (POLLIN | POLLHUP | POLLERR)) != 0; }

bool CCSocket::isWritable() { return (pollFor(POLLOUT) & POLLOUT) != 0; }

int CCSocket::read(char* buffer, int length)
{
    if (_handle < 0 || !buffer || length <= 0)
        return -1;
    ssize_t n;
    do {
        n = ::recv(_handle, buffer, static_cast<size_t>(length), 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? kWouldBlock : -1;
    return static_cast<int>(n);
}

// May accept fewer bytes than `length`; the caller keeps the rest.
int CCSocket::write(const char* data, int length)
{
    if (_handle < 0 || !data || length < 0)
        return -1;
    ssize_t n;
    do {
        // MSG_NOSIGNAL: a peer that went away gives an error, not a signal that ends the program.
        n = ::send(_handle, data, static_cast<size_t>(length), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? kWouldBlock : -1;
    return static_cast<int>(n);
}

void CCSocket::close()
{
    if (_handle >= 0) {
        ::close(_handle);
        // With -1 here a second close, such as the destructor's, does nothing.
        _handle = -1;
    }
}

void CCSocket::disconnect()
{
    if (_handle >= 0)
        close();
}

} // namespace cocos2d
