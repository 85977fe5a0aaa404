#pragma once
#include "CCInetAddress.h"

namespace cocos2d {

// A non-blocking TCP socket with Nagle's algorithm off.  No call ever waits: the checks poll with a
// zero time-out.
class CCSocket {
public:
    // What read and write give when the call would have to wait (nothing to read, no room to write).
    static constexpr int kWouldBlock = -2;
    // Answers of checkConnected.
    static constexpr int kConnected = 1;
    static constexpr int kConnecting = 2;
    static constexpr int kConnectFailed = 4;

    CCSocket();
    virtual ~CCSocket();
    CCSocket(const CCSocket&) = delete;
    CCSocket& operator=(const CCSocket&) = delete;

    void setInetAddress(const CCInetAddress& address) { m_oInetAddress = address; }
    const CCInetAddress& getInetAddress() const { return m_oInetAddress; }

    bool open();
    // Starts connecting to the address: true when connected at once or under way.  False for an
    // unusable address or when the attempt fails at once (the handle is left for the caller to close).
    bool connect();
    int checkConnected(); // kConnected, kConnecting, or kConnectFailed once the attempt has failed
    bool isReadable();    // data, or the peer's close or an error, is waiting
    bool isWritable();
    int read(char* buffer, int length);        // count, 0 when the peer closed, -1 on error, kWouldBlock
    int write(const char* data, int length);   // count accepted, -1 on error, kWouldBlock
    void close();
    void disconnect();
    bool hasHandle() const { return _handle >= 0; }

private:
    short pollFor(short events);

    int _handle = -1;
    CCInetAddress m_oInetAddress;
};

} // namespace cocos2d
