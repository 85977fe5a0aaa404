/*
 * A stateless interface: the delegate calls it and a scene overrides each pure method, without the
 * delegate needing the scene's concrete type.
 */
#pragma once
#include <string>

// What the Shuihu delegate tells its scene, in slot order.
class IShuihuSceneCallback {
public:
    // Virtual, so deletion through this interface runs the implementer's destructor.
    virtual ~IShuihuSceneCallback() = default;
    virtual void onLogin() = 0;
    virtual void onRoomState() = 0;
    virtual void onPlayResult() = 0;
    virtual void onDiceResult() = 0;
    virtual void onMaliResult() = 0;
    virtual void onMaliStart() = 0;
    virtual void onPartSwitch() = 0;
    virtual void showWarning(const std::string& text) = 0;
    virtual void onNotice(const std::string& text, int count) = 0;
    virtual void showWarningAndExit(const std::string& text) = 0;
};
