#pragma once

#include "2d/Layer.h"
#include "common/ZQHttpDelegate.h"
#include "ui/Widget.h"

#include <string>

namespace cocos2d {
class Scene;
namespace ui {
class Button;
class TextField;
} // namespace ui
} // namespace cocos2d
class CursorTextField;
class HALLWebPageLayer;

// The first screen and the one a player returns to on logging out: account and password, the
// login against the hall's web service (main address, then the backup once), the login notice,
// the customer-service page and the question before quitting.
class LoginScene : public cocos2d::Layer, public ZQHttpDelegate {
public:
    static constexpr int kLoginTag = 1000;
    static constexpr int kRememberTag = 1001;
    static constexpr int kServiceTag = 1002;

    static cocos2d::Scene* createScene();
    CREATE_FUNC(LoginScene);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* event) override;
    void onHttpResponse(const std::string& tag, bool succeeded, const std::string& body) override;
    virtual void showMessage(const std::string& text);

    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void requestLogin(std::string account, std::string password);
    std::string buildLoginPayload(const std::string& account, const std::string& passwordDigest);
    std::string buildPlainLoginPayload(const std::string& account, const std::string& password);
    void requestNotice();
    void requestRegPage();
    void showLoginError();
    void showExitDialog();
    void quitApp(cocos2d::Node* dialog);
    bool isPopupOpen();
    void loadSavedAccount();
    void saveAccount();
    void setRememberPassword(bool remember);

    bool isLoginPending() const { return loginPending; }
    bool getRememberPassword() const { return rememberPassword; }
    HALLWebPageLayer* getWebPageLayer() const { return webPageLayer; }
    CursorTextField* getUsernameCursor() const { return usernameCursor; }
    CursorTextField* getPasswordCursor() const { return passwordCursor; }

    ~LoginScene() override;

private:
    void storeRegPage(const std::string& reply);
    LoginScene();
    void initUI();
    void sendLoginFromFields();
    // The open warning with the highest tag, or null.
    cocos2d::Node* topWarning();

    CursorTextField* usernameCursor = nullptr;
    CursorTextField* passwordCursor = nullptr;
    cocos2d::Node* loginNode = nullptr;
    cocos2d::ui::TextField* usernameField = nullptr;
    cocos2d::ui::TextField* passwordField = nullptr;
    std::string account;
    std::string password;
    HALLWebPageLayer* webPageLayer = nullptr;
    cocos2d::ui::Button* rememberButton = nullptr;
    bool rememberPassword = true;
    bool loginPending = false; // a login request (or its backup retry) awaits its reply
};
