/*
 * Wraps a sockaddr_in for IPv4, holding address and port in network byte order and converting in
 * the setters and getters. The text getters return pointers into buffers of the object, so a later
 * call overwrites the earlier text.
 */
#include "CCInetAddress.h"

#include "base/ccLog.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netdb.h>

namespace cocos2d {

CCInetAddress::CCInetAddress()
{
    // The cast limits the clearing to the inherited sockaddr_in.
    std::memset(static_cast<sockaddr_in*>(this), 0, sizeof(sockaddr_in));
    sin_family = AF_INET;
}

CCInetAddress::CCInetAddress(const char* ip, unsigned short port) : CCInetAddress()
{
    setIp(ip);
    setPort(port);
}

CCInetAddress::CCInetAddress(const sockaddr_in* address) : CCInetAddress()
{
    if (address)
        std::memcpy(static_cast<sockaddr_in*>(this), address, sizeof(sockaddr_in));
}

void CCInetAddress::setIp(const char* ip)
{
    in_addr parsed{};
    if (ip && inet_pton(AF_INET, ip, &parsed) == 1) {
        sin_addr = parsed;
        return;
    }
    log("not a dotted IPv4 address: \"%s\"", ip ? ip : "");
    // A failed parse replaces the earlier address with one that isUsable rejects, whereas setHost
    // keeps the old address when it fails.
    sin_addr.s_addr = INADDR_NONE;
}

// The value must already be in network order, unlike the port given to setPort.
void CCInetAddress::setIp(unsigned long networkOrderAddress)
{
    sin_addr.s_addr = static_cast<in_addr_t>(networkOrderAddress);
}

void CCInetAddress::setPort(unsigned short port) { sin_port = htons(port); }

void CCInetAddress::setHost(const char* host)
{
    if (!host)
        return;
    addrinfo hints{};
    // Asking for IPv4 results is what makes the cast to sockaddr_in below valid; the first result
    // is taken.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
        log("cannot resolve host \"%s\"", host);
        return;
    }
    sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
}

bool CCInetAddress::isUsable() const
{
    // Both constants are all ones or all zeros, so they compare correctly in either byte order.
    return sin_addr.s_addr != INADDR_NONE && sin_addr.s_addr != INADDR_ANY && sin_port != 0;
}

const char* CCInetAddress::getIp() const
{
    if (!inet_ntop(AF_INET, &sin_addr, _ipText, sizeof(_ipText)))
        _ipText[0] = '\0';
    return _ipText;
}

unsigned short CCInetAddress::getPort() const { return ntohs(sin_port); }

const char* CCInetAddress::toString() const
{
    std::snprintf(_fullText, sizeof(_fullText), "%s:%u", getIp(), static_cast<unsigned>(getPort()));
    return _fullText;
}

} // namespace cocos2d
