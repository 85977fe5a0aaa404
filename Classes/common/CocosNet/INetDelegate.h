#pragma once

namespace cocos2d {

class CCMessage;

// What the socket server reports to the game that owns the connection.  All calls come on the
// main thread, from the per-frame poll or at once from connect, send and close.
class INetDelegate {
public:
    virtual void onMessageReceived(CCMessage* message) = 0; // the message lives only for the call
    virtual void onConnected() = 0;
    virtual void onConnectTimeout() = 0;
    virtual void onDisconnected() = 0;
    virtual void onExceptionCaught(int status) = 0; // the connection failed; status is 4

    // A delegate that goes away stops being the socket server's delegate, so nothing is ever
    // reported to a destroyed object.
    virtual ~INetDelegate();
};

} // namespace cocos2d
