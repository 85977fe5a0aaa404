/*
 * Lets the fishing delegate pass events to a scene without knowing its class; the protected
 * destructor keeps anyone from deleting the scene through this interface.
 */
#pragma once
#include <string>

// What the fishing delegate asks of its scene.
class IFISHUISceneCallback {
public:
    virtual void onRoomState() = 0;
    virtual void showWarning(const std::string& text, bool exitAfter) = 0;
    virtual void onNotice(const std::string& text, int count) = 0;
    virtual void onPlayResult(int fishId, float amount, float win) = 0;
    virtual void onCoinDeduct(float amount) = 0;

protected:
    ~IFISHUISceneCallback() = default;
};
