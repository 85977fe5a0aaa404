/*
 * Runs the login screen: takes name and password, sends them as an enciphered record and, once
 * accepted, stores uid and session key and moves on to the hall. Replies to the login, notice and
 * registration page requests all arrive in onHttpResponse, which tells them apart by tag. An
 * unusable login reply is tried once more with the backup address, while loginPending holds back a
 * second attempt during the first. Warnings, the notice board and the web page panel are found by
 * tag and block Tab and Enter while open.
 */
#include "GameHall/LoginScene.h"

#include "GameHall/CursorTextField.h"
#include "GameHall/GameHallScene.h"
#include "GameHall/HALLWebPageLayer.h"
#include "GameHall/HALLWebPageNode.h"
#include "GameHall/HallProtocol.h"
#include "GameHall/PlatformInfo.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"
#include "base/ccLog.h"
#include "common/DeploymentKeys.h"
#include "common/GameConfig.h"
#include "common/MD5.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIGonggao.h"
#include "common/PublicUI/UIWaiting.h"
#include "common/PublicUI/UIWarning.h"
#include "common/ServerAddressConfig.h"
#include "common/TextTable.h"
#include "common/VolumeSerial.h"
#include "common/ZQHttpRequest.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/Layout.h"
#include "ui/TextField.h"

#include <cstdio>
#include "platform/SystemBrowser.h"

using namespace cocos2d;

namespace {

const char kFont[] = "Fnt/MicrosoftYaHeiGB.ttf";
const char kRememberOn[] = "Login/denglu_xs_jizhu_02.png";
const char kRememberOff[] = "Login/denglu_xs_jizhu_01.png";
// Warnings stack downwards from the top tag; the board sits just below them.
constexpr int kLowestWarningTag = UIGonggao::kTag + 1;

// The body goes through loggableBody because a login reply contains the session key; do not log it
// directly.
void logReply(const std::string& tag, bool succeeded, const std::string& body)
{
    log("request name: %s", tag.c_str());
    log("is successed: %d", succeeded ? 1 : 0);
    log("response data: %s", hallprotocol::loggableBody(tag, body).c_str());
}

} // namespace

Scene* LoginScene::createScene()
{
    Scene* scene = Scene::create();
    if (LoginScene* layer = LoginScene::create())
        scene->addChild(layer);
    return scene;
}

// Registered for the whole life of the object, not just between onEnter and onExit. The destructor
// must undo it, or the shared request object would be left with a pointer to a destroyed scene.
LoginScene::LoginScene() { ZQHttpRequest::getInstance()->addDelegate(this); }

LoginScene::~LoginScene() { ZQHttpRequest::getInstance()->removeDelegate(this); }

bool LoginScene::init()
{
    if (!Layer::init())
        return false;
    // Comes before loadSavedAccount, which fills the fields and the remember button created here.
    initUI();
    loadSavedAccount();
    PlatformInfo::getInstance()->resetDefaults();
    return true;
}

void LoginScene::initUI()
{
    Node* layout = CSLoader::createNode("HALLGameLoginLayer.csb");
    addChild(layout);
    Node* placement = ui::Helper::seekNodeByName(layout, "Node_Login");
    loginNode = CSLoader::createNode("HALLGameLoginNode.csb");
    addChild(loginNode);
    // The login node is a child of this layer and not of the layout, so it takes over the position
    // of the layout's placeholder node.
    if (placement)
        loginNode->setPosition(placement->getPosition());

    Node* panel = ui::Helper::seekNodeByName(loginNode, "Panel_loginkuang");
    if (!panel) {
        log("LoginScene: HALLGameLoginNode.csb has no Panel_loginkuang");
        // Falls back to the whole node, so the searches below have a place to start.
        panel = loginNode;
    }
    for (int tag : {kLoginTag, kRememberTag, kServiceTag}) {
        // Only direct children of the panel are searched. A button the layout lacks is skipped and
        // its function is then simply not offered.
        auto* button = dynamic_cast<ui::Button*>(panel->getChildByTag(tag));
        if (!button)
            continue;
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButton(sender, type); });
        if (tag == kRememberTag)
            rememberButton = button;
    }
    usernameField = dynamic_cast<ui::TextField*>(ui::Helper::seekNodeByName(panel, "TextField_username"));
    passwordField = dynamic_cast<ui::TextField*>(ui::Helper::seekNodeByName(panel, "TextField_password"));
    // The carets are placed in the fields' parent space; the panel holds both fields.
    if (usernameField) {
        usernameCursor = CursorTextField::create(usernameField, kFont, static_cast<int>(usernameField->getFontSize()));
        if (usernameCursor)
            usernameField->getParent()->addChild(usernameCursor);
    }
    if (passwordField) {
        passwordCursor = CursorTextField::create(passwordField, kFont, static_cast<int>(passwordField->getFontSize()));
        if (passwordCursor) {
            passwordField->getParent()->addChild(passwordCursor);
            // The caret covers the password field, so it has to be told that the text is hidden.
            passwordCursor->setPasswordMode(true);
        }
    }
    webPageLayer = HALLWebPageLayer::create();
    addChild(webPageLayer);
}

void LoginScene::onEnter()
{
    Layer::onEnter();
    // A new listener is made on every entry and removed in onExit; otherwise a key would be
    // handled twice after the scene is entered again.
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    requestRegPage();
    requestNotice();
}

void LoginScene::onExit()
{
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

void LoginScene::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* node = dynamic_cast<Node*>(sender);
    if (type != ui::Widget::TouchEventType::ENDED || !node)
        return;
    switch (node->getTag()) {
    case kLoginTag:
        sendLoginFromFields();
        log("TAG_BUTTON_LOGIN clicked");
        break;
    case kRememberTag:
        // Changes only this scene's state and the picture. The choice reaches the settings in
        // saveAccount, after an accepted login.
        rememberPassword = !rememberPassword;
        setRememberPassword(rememberPassword);
        log("TAG_BUTTON_JIZHUMIMA clicked");
        break;
    case kServiceTag:
        if (webPageLayer)
            webPageLayer->openSection(6);
        log("TAG_BUTTON_KEFUZHONGXIN clicked");
        break;
    default:
        break;
    }
}

void LoginScene::sendLoginFromFields()
{
    // One attempt at a time: a second press would pair a session of one reply with another's.
    if (loginPending)
        return;
    // A field missing from the layout counts as empty text.
    requestLogin(usernameField ? usernameField->getString() : std::string(),
                 passwordField ? passwordField->getString() : std::string());
}

// Searches from the highest warning tag down to the one just above the board's, so the first hit
// is the warning nearest the top tag. Returns null if none is open.
Node* LoginScene::topWarning()
{
    for (int tag = UIWarning::kTopTag; tag >= kLowestWarningTag; --tag) {
        if (Node* child = getChildByTag(tag))
            return child;
    }
    return nullptr;
}

// The web page panel is a child of webPageLayer tagged with kCloseTag, the same number that the
// panel's own close button uses inside it.
bool LoginScene::isPopupOpen()
{
    if (topWarning() || getChildByTag(UIGonggao::kTag))
        return true;
    return webPageLayer && webPageLayer->getChildByTag(HALLWebPageNode::kCloseTag);
}

void LoginScene::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    switch (code) {
    case EventKeyboard::KeyCode::KEY_ESCAPE:
        if (isPopupOpen()) {
            // One press closes a single warning, together with the board and the web page panel if
            // they are open. Two stacked warnings therefore need two presses.
            if (Node* warning = topWarning())
                warning->removeFromParentAndCleanup(true);
            if (Node* board = getChildByTag(UIGonggao::kTag))
                board->removeFromParentAndCleanup(true);
            if (webPageLayer) {
                if (Node* panel = webPageLayer->getChildByTag(HALLWebPageNode::kCloseTag))
                    panel->removeFromParentAndCleanup(true);
            }
        } else {
            showExitDialog();
        }
        break;
    case EventKeyboard::KeyCode::KEY_TAB:
        if (isPopupOpen() || !usernameCursor || !passwordCursor)
            break;
        // Tab switches between the two fields; when neither has the focus, it goes to the name.
        if (usernameCursor->isFocused())
            passwordCursor->attachWithIME();
        else
            usernameCursor->attachWithIME();
        break;
    case EventKeyboard::KeyCode::KEY_ENTER:
        // With a popup open, Enter does nothing, so a warning about a failed login does not lead
        // to another attempt by accident.
        if (!isPopupOpen())
            sendLoginFromFields();
        break;
    default:
        break;
    }
}

// Keeps name and password as members because the reply comes later: on success onHttpResponse uses
// them for the session and the saved settings, even if the fields were edited meanwhile.
void LoginScene::requestLogin(std::string accountText, std::string passwordText)
{
    account = std::move(accountText);
    password = std::move(passwordText);
    std::string digest = md5(password);
    // The digest is turned to capitals in place, so it needs a named variable and not the
    // temporary result of md5.
    const std::string payload = buildLoginPayload(account, hallprotocol::toUpperAscii(digest));
    // Empty when the name or the installation identifier is too long or enciphering failed.
    // Nothing has been sent and loginPending is still false, so the player can try again at once.
    if (payload.empty()) {
        log("LoginScene: the login record cannot be built (account of %d characters)", static_cast<int>(account.size()));
        showLoginError();
        return;
    }
    UIWaiting::show(this);
    // Set before sending, so that a reply delivered during send would not have its reset
    // overwritten.
    loginPending = true;
    // Read anew for every attempt, since onHttpResponse may have switched to the backup in
    // between.
    const std::string url = ServerAddressConfig::getInstance()->getCurrentPcIP() + hallprotocol::kLoginEndpoint;
    ZQHttpRequest::getInstance()->send("http_login", 1, url, "p=" + payload);
}

// Expects the password digest already in capitals. The machine value is the MD5 of the volume
// serial, whose 32 hex digits match the length fixed in the record header. An empty result means
// that the record or its cipher could not be made.
std::string LoginScene::buildLoginPayload(const std::string& accountText, const std::string& passwordDigest)
{
    std::string machine = md5(getVolumeSerial());
    hallprotocol::toUpperAscii(machine);
    const std::string record =
        hallprotocol::buildLoginRecord(accountText, passwordDigest, machine, GameConfig::getInstance()->getGUID());
    return hallprotocol::buildLoginPayload(record, DeploymentKeys::loginRecordKey());
}

// Builds a shorter record that is not enciphered and holds the password itself. Its header has
// three lengths: a name of 5 bytes and a password of 8 give "1050805".
std::string LoginScene::buildPlainLoginPayload(const std::string& accountText, const std::string& passwordText)
{
    // Each length has two digits in the header, and the 8-byte buffer holds exactly seven
    // characters and the closing zero.
    if (accountText.size() > 99 || passwordText.size() > 99)
        return std::string();
    std::string machine = md5(getVolumeSerial());
    hallprotocol::toUpperAscii(machine);
    char header[8];
    std::snprintf(header, sizeof header, "1%02d%02d%02d", static_cast<int>(accountText.size()),
                  static_cast<int>(passwordText.size()), 5);
    return header + accountText + passwordText + hallprotocol::kVersionText + machine;
}

void LoginScene::requestNotice()
{
    UIWaiting::show(this);
    ZQHttpRequest::getInstance()->send("http_notice", 1,
                                       ServerAddressConfig::getInstance()->getCurrentPcIP() + hallprotocol::kDataEndpoint,
                                       "action=getnotice2");
}

// Unlike requestNotice this shows no waiting sign; the player need not know of it.
void LoginScene::requestRegPage()
{
    ZQHttpRequest::getInstance()->send("http_regpage", 1,
                                       ServerAddressConfig::getInstance()->getCurrentPcIP() + hallprotocol::kDataEndpoint,
                                       "action=getregpage");
}

// Handles every reply by its tag. For a login there are three outcomes: accepted, refused with the
// server's message, or unusable, which leads to one retry with the backup.
void LoginScene::onHttpResponse(const std::string& tag, bool succeeded, const std::string& body)
{
    logReply(tag, succeeded, body);
    UIWaiting::hide(this);
    if (tag == "http_login") {
        // Parsed whether or not the request succeeded; a body that is no proper reply comes back
        // as not valid and takes the retry path.
        const hallprotocol::LoginReply reply = hallprotocol::parseLoginReply(body);
        ServerAddressConfig* addresses = ServerAddressConfig::getInstance();
        if (reply.valid) {
            loginPending = false;
            // A refusal is a real answer, so it is shown as it came and the backup is not tried.
            if (!reply.success) {
                showMessage(reply.msg);
                return;
            }
            GameConfig* config = GameConfig::getInstance();
            addresses->setPcIP(config->getPCIP());
            addresses->setPhoneIP(config->getPhoneIP());
            addresses->setBYpcIP(config->getBYPCIP());
            addresses->setBYphoneIP(config->getBYPhoneIP());
            // The session is filled in before the hall scene is created, so that uid and key are
            // in place when it starts.
            PlatformInfo::getInstance()->setUid(account);
            PlatformInfo::getInstance()->setKey(reply.msg);
            Director::getInstance()->replaceScene(GameHallScene::createScene());
            // Still allowed after replaceScene, because the director keeps the running scene until
            // the next frame.
            saveAccount();
            return;
        }
        // The backup has failed too, so the attempt ends here. Clearing the flag makes the next
        // press start with the main address again.
        if (addresses->isUseBackup()) {
            loginPending = false;
            addresses->setUseBackup(false);
            // A service that could not be reached is not a refused login: say which it was.
            if (succeeded)
                showLoginError();
            else
                showMessage(TextTable::getInstance()->getString("login_unreachable"));
            return;
        }
        addresses->setUseBackup(true);
        // Must be cleared before the retry, since sendLoginFromFields returns at once while an
        // attempt is pending.
        loginPending = false;
        // The retry reads the fields again. With a popup open it is left out, but the backup flag
        // stays set for the player's next attempt.
        if (!isPopupOpen())
            sendLoginFromFields();
    } else if (tag == "http_notice") {
        // A failed notice request is passed over without a message, as login works without it.
        if (succeeded)
            UIGonggao::show(body, this);
    } else if (tag == "http_regpage") {
        if (succeeded)
            storeRegPage(body);
    }
}

void LoginScene::storeRegPage(const std::string& reply)
{
    // The reply goes into the settings store, which is rewritten on every save: only a web
    // address of sane length is kept.
    constexpr size_t kLongestAddress = 2048;
    // The length is checked first, so an oversized reply is turned away without being examined
    // further.
    if (reply.size() > kLongestAddress || !isWebAddress(reply)) {
        log("LoginScene: the registration page reply (%zu bytes) is not a web address; kept the old one", reply.size());
        return;
    }
    GameConfig::getInstance()->setRegPage(reply);
}

void LoginScene::showMessage(const std::string& text) { UIWarning::create(text, this, nullptr); }

void LoginScene::showLoginError() { showMessage(TextTable::getInstance()->getString("login_error")); }

// Closes an open web page panel instead of asking about the exit. Escape reaches this only with no
// popup open, so the check serves other callers.
void LoginScene::showExitDialog()
{
    if (webPageLayer) {
        if (Node* panel = webPageLayer->getChildByTag(HALLWebPageNode::kCloseTag)) {
            panel->removeFromParent();
            return;
        }
    }
    UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this, CC_CALLFUNCN_SELECTOR(LoginScene::quitApp));
}

void LoginScene::quitApp(Node*) { Director::getInstance()->end(); }

// Needs the widgets from initUI. The name is always put into its field, the password only if the
// player chose to have it remembered.
void LoginScene::loadSavedAccount()
{
    GameConfig* config = GameConfig::getInstance();
    account = config->getAccount();
    password = config->getPassword();
    rememberPassword = config->getRememberPwd();
    setRememberPassword(rememberPassword);
    if (usernameField)
        usernameField->setString(account);
    if (rememberPassword && passwordField)
        passwordField->setString(password);
}

// onHttpResponse calls this after an accepted login, so a refused name or password does not
// replace the stored one. The name is kept whatever the remember choice is.
void LoginScene::saveAccount()
{
    GameConfig* config = GameConfig::getInstance();
    config->setAccount(account);
    // A player who does not want the password remembered gets any stored one removed.
    config->setPassword(rememberPassword ? password : std::string());
    config->setRememberPwd(rememberPassword);
    config->save();
}

// Changes only the button's picture. The rememberPassword member is set by the callers, which must
// keep the two in step.
void LoginScene::setRememberPassword(bool remember)
{
    if (rememberButton)
        rememberButton->loadTextureNormal(remember ? kRememberOn : kRememberOff, ui::Widget::TextureResType::PLIST);
}
