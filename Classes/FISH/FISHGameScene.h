#pragma once
// The fishing table: the screen mode, the sea and its layers, the seats, input, the timers, the
// shots and catches, the robot seats and the way back to the hall.
#include "2d/Layer.h"
#include "FISH/IFISHUISceneCallback.h"
#include "base/EventKeyboard.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <string>

namespace cocos2d {
class Event;
class EventListener;
class EventMouse;
class PhysicsContact;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
}
} // namespace cocos2d

class FISHBackGround;
class FISHBullet;
class FISHBulletLayer;
class FISHCoin;
class FISHFishes;
class FISHFishesLayer;
class FISHGameDelegate;
class FISHRole;
class UINotice;

class FISHGameScene : public cocos2d::Layer, public IFISHUISceneCallback {
public:
    static constexpr int kSeats = 4;
    static constexpr int kCursorZ = 99999;
    static constexpr int kNoticeZ = 1000;
    static constexpr int kMenuZ = 2000;
    static constexpr float kSceneChangeSeconds = 300.0f;
    static constexpr float kRobotSeatSeconds = 31.0f;
    static constexpr float kHeartbeatSeconds = 6.0f;

    static cocos2d::Scene* createScene();
    static FISHGameScene* create();
    bool init() override;
    ~FISHGameScene() override;

    void onEnter() override;
    void onExit() override;

    // The design size of the fishing screen mode for a window frame: 800 x 450 taken to the
    // frame's aspect, so the window shows no bars.
    static cocos2d::Size fishingDesignSize(const cocos2d::Size& frame);
    static void switchScreenMode(bool on);

    // Scene callbacks.
    void onRoomState() override;
    void showWarning(const std::string& text, bool exitAfter) override;
    void onNotice(const std::string& text, int count) override;
    void onPlayResult(int fishId, float amount, float win) override;
    void onCoinDeduct(float amount) override;

    void startHeartbeat();
    void showExitDialog();
    void exitGame(cocos2d::Node* sender = nullptr);
    void onKeyReleased(cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* event) override;
    void onMouseDown(cocos2d::EventMouse* event);
    void onMouseMove(cocos2d::EventMouse* event);
    void onMouseScroll(cocos2d::EventMouse* event);
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;

    void onSceneChange(float dt = 0.0f);
    void onBackgroundChanged();
    void onShoalEnd();

    // Shooting.
    void fire(const cocos2d::Vec2& target, int seat);
    // The begin of a contact in the scene's physics world: a bullet meeting a fish.
    bool onContactBegin(cocos2d::PhysicsContact& contact);
    // The contact of a bullet with a fish, once the two nodes are told apart.
    bool onBulletMeetsFish(FISHBullet* bullet, FISHFishes* fish);
    void addCoin(float delta);
    void addWin(float delta);
    void addSeat(int seat);
    void removeSeat(int seat);
    void simulateSeat(float dt = 0.0f);
    void robotFire(int seat);
    static float angleTo(const cocos2d::Vec2& from, const cocos2d::Vec2& to);
    static bool isOnScreen(const cocos2d::Vec2& point);
    // Coins of a catch worth `win` at this shot cost (0 when the cost is not above 0).
    static int coinsForWin(float win, float shotCost);
    static std::string shotCountText(float coin, float shotCost);

    virtual bool getFireEnabled() const { return fireEnabled; }
    virtual void setFireEnabled(bool value) { fireEnabled = value; }
    virtual bool getFireReady() const { return fireReady; }
    virtual void setFireReady(bool value) { fireReady = value; }
    virtual bool getAutoFire() const { return autoFire; }
    virtual void setAutoFire(bool value) { autoFire = value; }

    // Seen from outside (tests, checks).
    FISHGameDelegate* getDelegate() const { return delegate; }
    FISHFishesLayer* getFishesLayer() const { return fishesLayer; }
    FISHBulletLayer* getBulletLayer() const { return bulletLayer; }
    FISHCoin* getCoinLayer() const { return coinLayer; }
    FISHBackGround* getBackground() const { return background; }
    FISHRole* getSeat(int seat) const { return seat >= 0 && seat < kSeats ? seats[seat] : nullptr; }
    int getOwnSeat() const { return ownSeat; }
    bool isLeaving() const { return leaving; }
    // True from a sea change until its formation has ended.
    bool isSeaChanging() const { return seaChange != SeaChange::kNone; }
    UINotice* getNotice() const { return notice; }
    cocos2d::Node* getUi() const { return ui; }
    cocos2d::Sprite* getCursor() const { return cursor; }
    cocos2d::EventListener* getContactListener() const { return contactListener; }
    cocos2d::Vec2 seatPosition(int seat) const;

private:
    void buildUI();
    void fitLayoutToWindow();
    void addListeners();
    void setLabel(const char* name, const std::string& text);

    // Where the sea's change stands: none, the next floor sliding in, or its formation swimming.
    enum class SeaChange { kNone, kSliding, kFormation };

    bool fireEnabled = false;
    bool fireReady = false;
    SeaChange seaChange = SeaChange::kNone;
    bool autoFire = false;
    UINotice* notice = nullptr;
    FISHGameDelegate* delegate = nullptr;
    cocos2d::Node* ui = nullptr;
    FISHBackGround* background = nullptr;
    FISHCoin* coinLayer = nullptr;
    FISHBulletLayer* bulletLayer = nullptr;
    FISHFishesLayer* fishesLayer = nullptr;
    FISHRole* seats[kSeats] = {nullptr, nullptr, nullptr, nullptr};
    int ownSeat = 0;
    cocos2d::ui::Button* autofireButton = nullptr;
    cocos2d::Sprite* cursor = nullptr;
    bool leaving = false;
    cocos2d::EventListener* contactListener = nullptr; // the scene's own, at a fixed priority
};
