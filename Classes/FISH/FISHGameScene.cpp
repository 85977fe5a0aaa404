/*
 * Runs the fishing game from entry to exit: it fits the window, builds the layers, connects to the
 * server and turns input into shots and cannon levels. Server messages reach it through the
 * delegate's callbacks, and the first room state starts the timers. The sea then goes round in a
 * cycle held in seaChange: random fish, a sliding background without fish or shots, a formation,
 * and random fish again. Leaving puts the hall's screen design back and detaches the delegate
 * before the connection is closed.
 */
#include "FISH/FISHGameScene.h"

#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "FISH/FISHArt.h"
#include "FISH/FISHBullet.h"
#include "FISH/FISHEffects.h"
#include "FISH/FISHFishesLayer.h"
#include "FISH/FISHGameDelegate.h"
#include "FISH/FISHRole.h"
#include "GameHall/LoadingScene.h"
#include "GameHall/PlatformInfo.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"
#include "base/EventMouse.h"
#include "base/Random.h"
#include "base/Touch.h"
#include "base/ccLog.h"
#include "common/CocosNet/CCInetAddress.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/PublicUI/UINotice.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "editor/ArmatureDataManager.h"
#include "editor/CSLoader.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsWorld.h"
#include "platform/GLView.h"
#include "ui/Button.h"
#include "ui/Helper.h"

#include <cmath>
#include <cstdio>

using cocos2d::Vec2;

namespace {
const cocos2d::Size kFishingDesign(800.0f, 450.0f);
const cocos2d::Size kHallDesign(1136.0f, 640.0f);
const char* const kCursorFrame = "fishing/tools/Fish_mouseIcon.png";
} // namespace

cocos2d::Scene* FISHGameScene::createScene()
{
    cocos2d::Scene* scene = cocos2d::Scene::createWithPhysics();
    if (!scene)
        return nullptr;
    // Only a scene made with physics has a world here. Its default gravity would pull dynamic
    // bodies down, so it is set to zero.
    scene->getPhysicsWorld()->setGravity(Vec2(0.0f, 0.0f));
    if (FISHGameScene* layer = FISHGameScene::create())
        scene->addChild(layer);
    return scene;
}

FISHGameScene* FISHGameScene::create()
{
    auto* scene = new FISHGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool FISHGameScene::init() { return Layer::init(); }

FISHGameScene::~FISHGameScene()
{
    // The heartbeat's lambda uses the delegate, so that timer stops before the delegate is
    // deleted.
    unschedule("heartbeat");
    cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getInstance();
    // The server is shared and may already serve another delegate; only our own is detached, so
    // that no message reaches a deleted object.
    if (server->getDelegate() == delegate)
        server->setDelegate(nullptr);
    delete delegate;
}

// ---- Screen mode

cocos2d::Size FISHGameScene::fishingDesignSize(const cocos2d::Size& frame)
{
    cocos2d::Size design = kFishingDesign;
    // A frame without width or height has no aspect to fit, and the scaling below would give a
    // design with a zero side; the standard size stands in.
    if (frame.width <= 0.0f || frame.height <= 0.0f)
        return design;
    float sx = frame.width / design.width;
    float sy = frame.height / design.height;
    // One side shrinks until the design has the frame's aspect, so SHOW_ALL leaves no bars. A 1920
    // x 900 frame has scales 2.4 and 2, giving 800 x 375; a 1600 x 1000 frame has 2 and 2.22,
    // giving 720 x 450.
    if (sx > sy)
        return {design.width, design.height * sy / sx};
    if (sy > sx)
        return {design.width * sx / sy, design.height};
    return design;
}

void FISHGameScene::switchScreenMode(bool on)
{
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    if (!view)
        return;
    // The system cursor is hidden during the game because a sprite follows the mouse in its place.
    view->setCursorVisible(!on);
    if (on) {
        cocos2d::Size frame = view->getFrameSize();
        view->setDesignResolutionSize(kFishingDesign.width, kFishingDesign.height, cocos2d::ResolutionPolicy::SHOW_ALL);
        cocos2d::Size design = fishingDesignSize(frame);
        // A 16:9 frame such as 1600 x 900 already matches 800 x 450 and needs no second call.
        if (!design.equals(kFishingDesign))
            view->setDesignResolutionSize(design.width, design.height, cocos2d::ResolutionPolicy::SHOW_ALL);
    } else {
        // The hall gets back exactly the design it had.
        view->setDesignResolutionSize(kHallDesign.width, kHallDesign.height, cocos2d::ResolutionPolicy::SHOW_ALL);
    }
}

// ---- Entering

void FISHGameScene::onEnter()
{
    // The design size comes first because buildUI places nodes by the window size that follows
    // from it.
    switchScreenMode(true);
    Layer::onEnter();
    delegate = new FISHGameDelegate(this);
    buildUI();
    cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getInstance();
    // The delegate is set before connecting, since its onConnected is what sends the login. The UI
    // is built by then too, so callbacks find their layers.
    server->setDelegate(delegate);
    PlatformInfo* session = PlatformInfo::getInstance();
    cocos2d::CCInetAddress address;
    address.setIp(session->getIp().c_str());
    address.setPort(session->getGamePort());
    server->setInetAddress(address);
    server->connect();
    addListeners();
}

void FISHGameScene::addListeners()
{
    cocos2d::EventDispatcher* dispatcher = getEventDispatcher();
    auto* contact = cocos2d::EventListenerPhysicsContact::create();
    contact->onContactBegin = [this](cocos2d::PhysicsContact& c) { return onContactBegin(c); };
    contact->onContactPreSolve = [](cocos2d::PhysicsContact&, cocos2d::PhysicsContactPreSolve&) { return true; };
    contact->onContactPostSolve = [](cocos2d::PhysicsContact&, const cocos2d::PhysicsContactPostSolve&) {};
    dispatcher->addEventListenerWithFixedPriority(contact, 1);
    // A fixed-priority listener belongs to no node, so removing this scene's listeners by target
    // would miss it. The pointer is kept for onExit to remove it by hand.
    contactListener = contact;
    auto* mouse = cocos2d::EventListenerMouse::create();
    mouse->onMouseDown = [this](cocos2d::EventMouse* event) { onMouseDown(event); };
    mouse->onMouseMove = [this](cocos2d::EventMouse* event) { onMouseMove(event); };
    mouse->onMouseScroll = [this](cocos2d::EventMouse* event) { onMouseScroll(event); };
    dispatcher->addEventListenerWithSceneGraphPriority(mouse, this);
    auto* touch = cocos2d::EventListenerTouchOneByOne::create();
    // onTouchBegan returns true, so a touch that gets this far is claimed and goes no further.
    // Nodes drawn above this layer, such as buttons, are asked first.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event* e) { return onTouchBegan(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
    auto* keys = cocos2d::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* e) { onKeyReleased(code, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

void FISHGameScene::buildUI()
{
    cocostudio::ArmatureDataManager* armatures = cocostudio::ArmatureDataManager::getInstance();
    armatures->addArmatureFileInfo("fishing/tools/coin1/coin1.ExportJson");
    armatures->addArmatureFileInfo("fishing/tools/coin10/coin10.ExportJson");

    background = FISHBackGround::create();
    // These children share one z order, so the order of adding is the order of drawing:
    // background, wave, fish, shots, coins, then the layout.
    addChild(background);
    // The background reports here when its change is over, which is what starts the formation.
    background->setEndCallback([this] { onBackgroundChanged(); });
    addChild(FISHWave::create());
    fishesLayer = FISHFishesLayer::create();
    addChild(fishesLayer);
    bulletLayer = FISHBulletLayer::create();
    addChild(bulletLayer);
    coinLayer = FISHCoin::create();
    addChild(coinLayer);

    ui = cocos2d::CSLoader::createNode("FISHGameSceneLayer.csb");
    addChild(ui);
    // The cast gives null when the widget is absent or of another type; then there is simply
    // nothing to hide.
    autofireButton = dynamic_cast<cocos2d::ui::Button*>(cocos2d::ui::Helper::seekWidgetByName(ui, "Button_autofire"));
    if (autofireButton) {
        autofireButton->setVisible(false);
        autofireButton->setEnabled(false);
    }
    // The seat markers have to be moved before seatPosition is asked for a seat's place.
    fitLayoutToWindow();

    // The notice strip: centred under the top seats, above the fish and under the menu.
    cocos2d::Size window = cocos2d::Director::getInstance()->getWinSize();
    notice = UINotice::create();
    if (notice) {
        notice->setPosition(Vec2(window.width / 2.0f - 325.0f, window.height - 110.0f));
        addChild(notice);
    }

    // The player sits at seat 0 or 1, which are the markers Node_playerpos1 and Node_playerpos2.
    ownSeat = cocos2d::random(0, 1);
    addSeat(ownSeat);

    if (UIMainMenu* menu = UIMainMenu::create()) {
        addChild(menu);
        menu->returnCallback = [this] { showExitDialog(); };
        menu->layoutScaled();
    }

    // The sprite is looked up by frame name, so the frame has to be available before the next
    // call.
    fishing::ensureFrames({kCursorFrame}, "aim", cocos2d::Size(32.0f, 32.0f));
    cursor = cocos2d::Sprite::createWithSpriteFrameName(kCursorFrame);
    if (cursor) {
        cursor->setPosition(Vec2(window.width / 2.0f, window.height / 2.0f));
        addChild(cursor, kCursorZ);
    }

    addWin(0.0f);
    addCoin(0.0f);

    char music[48];
    std::snprintf(music, sizeof music, "Sound/fishing/FISHBGSound%d.mp3", cocos2d::random(0, 2));
    SoundPlayer::getInstance()->playMusic(music, true, 1.0f);
}

void FISHGameScene::fitLayoutToWindow()
{
    // The layout is drawn for 800 x 450; its markers and labels keep their place in a window of
    // another aspect.
    cocos2d::Size window = cocos2d::Director::getInstance()->getWinSize();
    float sx = window.width / kFishingDesign.width;
    float sy = window.height / kFishingDesign.height;
    if (!ui || (sx == 1.0f && sy == 1.0f))
        return;
    // Only positions are scaled, not sizes, and only one level deep. In a 720 x 450 window sx is
    // 0.9, so a child at x = 400 moves to 360.
    auto spread = [sx, sy](cocos2d::Node* parent) {
        for (cocos2d::Node* child : parent->getChildren())
            child->setPosition(Vec2(child->getPositionX() * sx, child->getPositionY() * sy));
    };
    spread(ui);
    // Positions inside the panel are relative to it, so they need scaling as well as the panel's
    // own. With sx 0.9, a panel at 100 and a marker at 50 go to 90 and 45, which is 135, or 0.9 of
    // the former 150.
    if (cocos2d::Node* panel = ui->getChildByName("Panel_playerpos"))
        spread(panel);
}

Vec2 FISHGameScene::seatPosition(int seat) const
{
    cocos2d::Node* panel = ui ? ui->getChildByName("Panel_playerpos") : nullptr;
    char name[32];
    // Seats count from 0 but markers from 1: seat 2 uses Node_playerpos3. A missing layout, panel
    // or marker gives the origin.
    std::snprintf(name, sizeof name, "Node_playerpos%d", seat + 1);
    cocos2d::Node* marker = panel ? panel->getChildByName(name) : nullptr;
    if (!marker)
        return Vec2::ZERO;
    // The marker's position is in the panel's space, so the panel does the conversion, not the
    // marker.
    return panel->convertToWorldSpace(marker->getPosition());
}

// ---- Callbacks

void FISHGameScene::onRoomState()
{
    FISHRoomInfo* room = delegate->getRoomInfo();
    if (seats[ownSeat])
        seats[ownSeat]->setMaxLevel(room->getMaxLevel());
    addCoin(0.0f);
    startHeartbeat();
    // A seat nobody has taken is a null entry, hence the check.
    for (FISHRole* role : seats)
        if (role)
            role->setMaxLevel(room->getMaxLevel());
}

void FISHGameScene::showWarning(const std::string& text, bool exitAfter)
{
    UIWarning* warning = nullptr;
    if (exitAfter) {
        // The flag is set as soon as the warning is raised, while exitGame runs only as the
        // warning's callback. A plain warning gets no callback and the game goes on.
        leaving = true;
        warning = UIWarning::create(text, this, CC_CALLFUNCN_SELECTOR(FISHGameScene::exitGame));
    } else {
        warning = UIWarning::create(text, this, nullptr);
    }
    if (warning)
        warning->setScale(0.7f);
}

void FISHGameScene::onNotice(const std::string& text, int count)
{
    if (notice)
        notice->show(text, count);
}

// ---- Timers

void FISHGameScene::startHeartbeat()
{
    // A later room state starts every timer afresh, from its own time.
    for (const char* key : {"sceneChange", "rearm", "robotSeats", "heartbeat"})
        unschedule(key);
    // A room state while the sea floor slides in or a formation swims keeps the change as it is:
    // no random fish join the formation, and no shot flies while the floor changes. Spawning comes
    // back at the formation's end.
    if (seaChange == SeaChange::kNone) {
        // Stopping first drops the spawn timer of an earlier room state, so the new one counts its
        // interval from now.
        fishesLayer->stopSpawn();
        fishesLayer->startSpawn();
    }
    fireEnabled = seaChange != SeaChange::kSliding;
    // This timer repeats, so its period runs from one change's start to the next, with the slide
    // and the formation inside it.
    schedule([this](float dt) { onSceneChange(dt); }, kSceneChangeSeconds, "sceneChange");
    // The delegate keeps the interval inside its sane range.
    schedule([this](float) { fireReady = true; }, delegate->getRoomInfo()->getFireInterval(), "rearm");
    schedule([this](float dt) { simulateSeat(dt); }, kRobotSeatSeconds, "robotSeats");
    schedule([this](float) { delegate->sendHeartbeat(); }, kHeartbeatSeconds, "heartbeat");
}

void FISHGameScene::onSceneChange(float)
{
    seaChange = SeaChange::kSliding;
    fireEnabled = false;
    // Spawning stops before the sea is emptied, so no new fish appears while the floor slides. The
    // state stays at kSliding until the background's end callback.
    fishesLayer->stopSpawn();
    fishesLayer->removeAllFishes();
    background->changeBackground();
}

void FISHGameScene::onBackgroundChanged()
{
    seaChange = SeaChange::kFormation;
    fireEnabled = true;
    // nextShoal starts the formation at once and returns its length, which becomes the wait before
    // onShoalEnd. The wait runs as an action of fishesLayer, so it ends with that layer.
    float duration = fishesLayer->nextShoal();
    fishesLayer->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(duration),
                                                     cocos2d::CallFunc::create([this] { onShoalEnd(); }), nullptr));
}

void FISHGameScene::onShoalEnd()
{
    seaChange = SeaChange::kNone;
    // Formation fish still swimming are cleared before random spawning resumes.
    fishesLayer->removeAllFishes();
    fishesLayer->startSpawn();
}

// ---- Input

void FISHGameScene::onMouseMove(cocos2d::EventMouse* event)
{
    if (!event)
        return;
    Vec2 point(event->getCursorX(), event->getCursorY());
    // Cannon and cursor sprite take the same point, so the shot's aim matches the drawn cursor.
    if (seats[ownSeat])
        seats[ownSeat]->aimAt(point);
    if (cursor)
        cursor->setPosition(point);
}

void FISHGameScene::onMouseDown(cocos2d::EventMouse* event)
{
    // On desktop the engine also delivers a left click as a touch, which fires; only the other
    // buttons change the level here.
    if (event && event->getMouseButton() != cocos2d::EventMouse::BUTTON_LEFT && seats[ownSeat])
        seats[ownSeat]->changeLevel(true);
}

void FISHGameScene::onMouseScroll(cocos2d::EventMouse* event)
{
    if (!event || !seats[ownSeat])
        return;
    float scroll = event->getScrollY();
    // A wheel reports a few notches at most; a larger value is not a wheel.
    int notches = std::isfinite(scroll) ? static_cast<int>(std::fmax(-100.0f, std::fmin(100.0f, scroll))) : 0;
    // Negative notches pass true and positive ones false, one call per notch: -3 makes three calls
    // with true. A scroll of 0.4 is cut to 0 and changes nothing. The clamp before the cast
    // matters because converting an out-of-range float to int is undefined.
    if (notches <= 0)
        for (int i = 0; i < -notches; ++i)
            seats[ownSeat]->changeLevel(true);
    else
        for (int i = 0; i < notches; ++i)
            seats[ownSeat]->changeLevel(false);
}

bool FISHGameScene::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event*)
{
    if (touch)
        fire(touch->getLocation(), ownSeat);
    return true;
}

void FISHGameScene::onKeyReleased(cocos2d::EventKeyboard::KeyCode code, cocos2d::Event*)
{
    if (code == cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE)
        showExitDialog();
}

// ---- Leaving

void FISHGameScene::showExitDialog()
{
    if (UIDialog* dialog = UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this,
                                          CC_CALLFUNCN_SELECTOR(FISHGameScene::exitGame)))
        dialog->setScale(0.7f);
}

void FISHGameScene::exitGame(cocos2d::Node*)
{
    // The leave message needs the connection, so it goes out before the close below.
    if (delegate)
        delegate->sendLeave();
    // The hall's design is restored before the loading scene is created, so that scene is laid out
    // at 1136 x 640.
    switchScreenMode(false);
    SoundPlayer::getInstance()->stopAll();
    cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getInstance();
    // Leaving on purpose is not a lost connection: the delegate hears nothing of the close.
    if (server->getDelegate() == delegate)
        server->setDelegate(nullptr);
    server->close();
    cocos2d::Director::getInstance()->replaceScene(LoadingScene::createScene(0));
}

void FISHGameScene::onExit()
{
    // This repeats what exitGame did, and also covers a scene that is replaced by some other way.
    switchScreenMode(false);
    // Only this scene's own listeners go: those of the next scene and of other objects stay.
    cocos2d::EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->removeEventListenersForTarget(this, true);
    if (contactListener) {
        dispatcher->removeEventListener(contactListener);
        // Clearing the pointer keeps a second onExit from removing the same listener again.
        contactListener = nullptr;
    }
    Layer::onExit();
    cocos2d::log("FISHGameScene onExit");
}
