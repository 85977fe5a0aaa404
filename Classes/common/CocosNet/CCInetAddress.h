#pragma once
#include <netinet/in.h>
#include <sys/socket.h>

namespace cocos2d {

// An IPv4 address and port, kept in network byte order as the socket calls want them.
class CCInetAddress : public sockaddr_in {
public:
    CCInetAddress();
    CCInetAddress(const char* ip, unsigned short port);
    explicit CCInetAddress(const sockaddr_in* address);
    virtual ~CCInetAddress() = default;

    // Dotted IPv4 text only ("a.b.c.d"); anything else (a host name, a malformed text) is logged and
    // leaves the address unusable: connecting to it fails at once.
    void setIp(const char* ip);
    void setIp(unsigned long networkOrderAddress);
    void setPort(unsigned short port);
    // The first IPv4 address the resolver gives; unchanged when the name does not resolve.  Blocks
    // while the resolver works.
    void setHost(const char* host);

    bool isUsable() const; // set to a real address (not 0.0.0.0 or the unusable marker) and a port
    const char* getIp() const;     // dotted text, in a buffer of this address
    unsigned short getPort() const; // host order
    const char* toString() const;  // "ip:port", in a buffer of this address
    sockaddr* getSockAddr() { return reinterpret_cast<sockaddr*>(static_cast<sockaddr_in*>(this)); }
    const sockaddr* getSockAddr() const
    {
        return reinterpret_cast<const sockaddr*>(static_cast<const sockaddr_in*>(this));
    }
    int getLength() const { return static_cast<int>(sizeof(sockaddr_in)); }

private:
    mutable char _ipText[16] = {};
    mutable char _fullText[64] = {};
};

} // namespace cocos2d
