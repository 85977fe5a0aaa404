/*
 * Runs the table of a betting game from entering the scene to leaving it for the hall. onEnter
 * creates the network delegate, lets the game build its nodes and then connects. From there the
 * callback slots read the room and player data held by the delegate and redraw labels, lights,
 * chips and buttons, while the player's input goes out through the delegate's send methods. Named
 * timers drive the clock, the heartbeat and the laying of chips. A game's initUI needs buildTable
 * before anything that uses the layout's nodes, and finishTable last.
 */
#pragma once
// The table both betting games play on, written once over the game's delegate and callback
// interface: chips and their buttons, the cursor chip, the area labels and lights, the own
// labels, the banker button, tips, timers and the way back to the hall.  Each game's scene adds
// its panels, its snapshot and its result.
#include "common/Betting/BettingProtocol.h"
#include "common/Betting/BettingPanels.h"
#include "common/Betting/ChipPlacement.h"
#include "common/Betting/TableChips.h"
#include "2d/Layer.h"
#include "2d/Sprite.h"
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
#include "common/GameUI/BetBoard.h"
#include "common/GameConnection.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/PublicUI/UIShadeLayer.h"
#include "common/PublicUI/UIWarning.h"
#include "common/SoundPlayer.h"
#include "common/TextTable.h"
#include "common/ToString.h"
#include "editor/CSLoader.h"
#include "GameHall/PlatformInfo.h"
#include "platform/GLView.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

#include "GameHall/LoadingScene.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>
#include "common/ServerValues.h"

// What differs between the two tables.
struct BettingTableStyle {
    // Sets the size of areaRects and the bound of the loops over areas, so it must match the
    // number of areas in the game's room data.
    int areas;
    const char* layout;
    // Indexed by chip slot, 0 to 5, as is chipImages; chipValueImages is indexed by the result of
    // betting::standardChipIndex instead.
    const char* const* chipButtonImages;
    const char* const* chipImages;
    const char* const* chipValueImages;
    const char* cursorAtlas;
    // Entry 0 is the tip of a changed banker and entry 2 that of the start of betting; showTip
    // counts them from 1.
    const char* tips[3];
    const char* musicSound;
    const char* startSound;
    const char* chipSound;
    const char* clockSound;
    const char* cheerSound;
    const char* overSound;
};

// Delegate must be constructible from the scene and offer getRoomInfo, getPlayerInfo, resetRound
// and the send methods used below. Callback declares the slots overridden here. As this is a
// template, a missing member shows up only when a game's scene is compiled.
template <class Delegate, class Callback> class BettingTableScene : public cocos2d::Layer, public Callback {
public:
    // One past the last chip slot, so it never names a real chip; it has to grow if
    // betting::kChipCount does.
    static constexpr int NO_CHIP = 6;
    static constexpr int NO_AREA = betboard::kNoArea;

    // Seen from outside (tests, checks).
    int getSelectedChip() const { return selectedChip; }
    const TableChips& getTableChips() const { return table; }
    Delegate* getDelegate() const { return delegate; }
    cocos2d::Node* getRootNode() const { return rootNode; }
    int chipSpriteCount() const { return newChipNode ? static_cast<int>(newChipNode->getChildrenCount()) : 0; }
    bool isAreaLit(int area) const
    {
        // The layout tags the light of area n as 3001 + n, so area 2 has tag 3003.
        cocos2d::Node* light = flashLayout ? flashLayout->getChildByTag(3001 + area) : nullptr;
        return light && light->isVisible();
    }

    // The order matters. The delegate must exist before initUI, because resetting the table reads
    // the room through it, and the connection is opened after the nodes are built, so that
    // arriving messages have something to draw on.
    void onEnter() override
    {
        cocos2d::Layer::onEnter();
        auto* touch = cocos2d::EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event* e) { return onTouchBegan(t, e); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(touch, this);
        auto* keys = cocos2d::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](cocos2d::EventKeyboard::KeyCode code, cocos2d::Event* e) { onKeyReleased(code, e); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
        delegate = new Delegate(this);
        cocos2d::CCSocketServer::getInstance()->setDelegate(delegate);
        initUI();
        connectGameServer();
        SoundPlayer::getInstance()->playMusic(style.musicSound, true, 1.0f);
    }

    void onExit() override
    {
        // The listeners' lambdas hold a bare pointer to the scene, so the touch, key and mouse
        // listeners are taken off when it leaves the stage.
        _eventDispatcher->removeEventListenersForTarget(this);
        cocos2d::Layer::onExit();
    }

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event*) override
    {
        // Returning false lets the touch go on to listeners below. Once a chip is selected in the
        // betting phase the touch is claimed, even if it hits no area.
        if (selectedChip == NO_CHIP || !isBettingPhase())
            return false;
        int area = getAreaAt(touch->getLocation());
        // The chip's value is sent, not its slot. The chip is not drawn here; that happens in
        // onBetPlaced.
        if (area >= 0 && area < style.areas)
            delegate->sendBet(area, room().getChipValue(selectedChip));
        return true;
    }

    void onKeyReleased(cocos2d::EventKeyboard::KeyCode code, cocos2d::Event*) override
    {
        if (code == cocos2d::EventKeyboard::KeyCode::KEY_ESCAPE)
            showExitDialog();
    }

    // A mouse click bets the selected chip on the area under the pointer.
    void onMouseBet(cocos2d::EventMouse* event)
    {
        if (selectedChip == NO_CHIP || !event)
            return;
        cocos2d::Vec2 point(event->getCursorX(), event->getCursorY());
        int area = getAreaAt(point);
        cocos2d::log("posx:%f,posy:%f, ChipArea chiIn: %d", static_cast<double>(point.x), static_cast<double>(point.y), area);
        if (area >= 0 && area < style.areas)
            delegate->sendBet(area, room().getChipValue(selectedChip));
    }

    // Callback slots both games share.
    void onNewRound() override
    {
        // The reset comes first, since it ends any tip still fading; a tip shown before it would
        // be lost.
        resetTable();
        showRoomLimits();
        updateChipValues();
        showBankerInfo();
        if (room().getBankerChanged())
            showTip(1);
        updateBetAllowance();
        updateBankerPhase();
        updateApplyBankerButton();
    }
    void onConnectionClosed() override
    {
        // Nothing more can be sent or received: the heartbeat, the clock, the chip sync and the
        // cheering stop with the connection.
        for (const char* timer : {"heartbeat", "countdown", "chipSync", "cheer", "playerList", "applyBanker"})
            unschedule(timer);
    }
    void showWarning(const std::string& text, bool exitAfter) override
    {
        // The callback that leaves the table is passed only if exitAfter is set; otherwise the
        // warning gets a null callback and the player stays.
        UIWarning::create(text, this, exitAfter ? CC_CALLFUNCN_SELECTOR(BettingTableScene::exitGame) : nullptr);
    }
    void onLogin() override { updateOwnInfo(); }
    void onBetStart() override
    {
        // Reset before the tip and the buttons: the reset may hide the tip and drop the selection,
        // and the buttons must end up in the state of the new phase.
        resetTable();
        showTip(3);
        updateBankerPhase();
        updateChipButtons();
        SoundPlayer::getInstance()->playEffect(style.startSound, false, 1.0f);
    }
    // Called once the bet is in the room and player data, as the labels and buttons are redrawn
    // from there. Gold has changed too, so chips may have become too dear and the banker
    // application may no longer be open.
    void onBetPlaced(int area, int chipIndex) override
    {
        addChip(area, chipIndex);
        SoundPlayer::getInstance()->playEffect(style.chipSound, false, 1.0f);
        updateOwnBets();
        updateChipButtons();
        updateOwnInfo();
        updateApplyBankerButton();
    }
    void onBetUpdate() override { updateBetAllowance(); }
    void onBetSync() override
    {
        updateChipButtons();
        updateBetAllowance();
    }
    void onApplyBanker() override { updateApplyBankerButton(); }
    void onBankerList(int listKind) override
    {
        if (!bankPanel)
            return;
        const auto& r = room();
        // Kind 1 pairs the queue's ids with gold amounts; any other kind pairs them with ready
        // texts.
        if (listKind == 1)
            bankPanel->setBankerListGold(r.bankerQueueIds, r.bankerQueueGold);
        else
            bankPanel->setBankerList(r.bankerQueueIds, r.bankerQueueTexts);
    }
    // Lists may come in many messages within one frame: the panel is laid out once, in the frame.
    void onPlayerList() override
    {
        if (!playerListPanel || this->isScheduled("showPlayerList"))
            return;
        // The data is read when the callback runs, not when it is scheduled, so it includes the
        // messages that came in between. The panel is tested again because it is used at that
        // later time.
        this->scheduleOnce([this](float) {
            if (playerListPanel)
                playerListPanel->setPlayers(room().playerListIds, room().playerListTexts);
        }, 0.0f, "showPlayerList");
    }
    void onPlayerListMore() override { onPlayerList(); }

    void exitGame(cocos2d::Node*)
    {
        // The cursor chip may have replaced the system cursor, so the cursor is given back before
        // the scene goes. Sound and connection are closed before the scene is replaced.
        betboard::setSystemCursorVisible(true);
        SoundPlayer::getInstance()->stopAll();
        cocos2d::CCSocketServer::getInstance()->close();
        cocos2d::Director::getInstance()->replaceScene(LoadingScene::createScene(0));
    }

    void showExitDialog()
    {
        UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this,
                       CC_CALLFUNCN_SELECTOR(BettingTableScene::exitGame));
    }

protected:
    // areaRects gets one empty rectangle per area here, so indices 0 to areas - 1 are valid before
    // buildTable fills them in.
    explicit BettingTableScene(const BettingTableStyle& tableStyle)
        : style(tableStyle), areaRects(static_cast<size_t>(tableStyle.areas)), table(tableStyle.areas)
    {
    }

    ~BettingTableScene() override
    {
        cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getInstance();
        // Another scene may have set its own delegate by now; that one must stay, so the server is
        // cleared only if it still points at this scene's.
        if (server->getDelegate() == delegate)
            server->setDelegate(nullptr); // nothing is reported to a deleted delegate
        // The scene owns the delegate. It is deleted after the server has let go of it; if onEnter
        // never ran it is null, which delete accepts.
        delete delegate;
        unscheduleAllCallbacks();
    }

    virtual void initUI() = 0;
    // Called for a new round, at the start of betting and by finishTable. The shared part of the
    // work is in clearTableCommon.
    virtual void resetTable() = 0;
    virtual void updateBetAllowance() = 0;
    // True when a visible panel covers the pointer.
    virtual bool isPointerCovered(const cocos2d::Vec2& point) const = 0;
    // Baccarat lights areas only while the pointer is over the whole chip area.
    virtual bool pointerNeedsChipArea() const = 0;
    // Receives the tags that onButtonTouched does not handle itself, and only when the touch ends
    // on the button.
    virtual void onPanelButton(int tag) = 0;
    virtual cocos2d::Vec2 chipSpread(int area) const = 0;

    // Reads through the delegate, so it may be called only after onEnter has created it; the same
    // holds for player().
    auto& room() const { return delegate->getRoomInfo(); }

    cocos2d::Vec2 anchorPosition(const char* name) const
    {
        cocos2d::Node* anchor = findNode(rootNode, name);
        // A missing anchor gives (0, 0), so the panel then stands in the corner instead of
        // failing.
        return anchor ? anchor->getPosition() : cocos2d::Vec2();
    }
    struct PlacedPanel {
        cocos2d::Node* node;
        const char* anchor; // null: the panel keeps its own position
    };
    // Null panels are skipped, so a game can pass the result of a create call directly. Panels are
    // added in the order given, and with equal z order a later one is drawn above an earlier one.
    void placePanels(std::initializer_list<PlacedPanel> panels)
    {
        for (const PlacedPanel& p : panels) {
            if (!p.node)
                continue;
            if (p.anchor)
                p.node->setPosition(anchorPosition(p.anchor));
            addChild(p.node);
        }
    }
    // The last steps of building either table: the main menu, the cursor chip and an empty table.
    void finishTable()
    {
        if (UIMainMenu* menu = UIMainMenu::create()) {
            menu->returnCallback = [this] { showExitDialog(); };
            addChild(menu);
        }
        buildCursorChip();
        resetTable();
    }
    void showRoomLimits()
    {
        if (roomLimitsPanel)
            roomLimitsPanel->setLimits(static_cast<float>(room().getBankerLimit()), static_cast<float>(room().getAreaLimit()),
                                       static_cast<float>(room().getPlayerLimit()));
    }
    void showBankerInfo()
    {
        if (bankPanel)
            bankPanel->setBankerInfo({room().getBankerName(), room().getBankerGold(), room().getBankerRounds(),
                                      static_cast<float>(room().getBankerResult())});
    }
    void showResultValues()
    {
        if (resultPanel)
            resultPanel->setResultValues(static_cast<float>(room().getBankerWin()), static_cast<float>(room().getBankerFee()),
                                         static_cast<float>(room().getOwnWin()), static_cast<float>(room().getOwnFee()));
    }
    auto& player() const { return delegate->getPlayerInfo(); }

    // The leading :: picks the global function; without it the method would call itself without
    // end.
    void connectGameServer() { ::connectGameServer(); }

    // The parts of building the table both games share: layout, chip buttons, areas, cursor chip.
    void buildTable()
    {
        using namespace cocos2d;
        // The nodes found below may be null when a layout lacks them, so code that uses them tests
        // first.
        rootNode = CSLoader::createNode(style.layout);
        addChild(rootNode);
        newChipNode = findNode(rootNode, "Node_newchip");
        flashLayout = findNode(rootNode, "Layout_flashlight");
        chipsInLayout = findNode(rootNode, "layout_chipsin");
        textLabelLayout = findNode(rootNode, "layout_textlabel");
        chipButtonLayout = findNode(rootNode, "layout_chipbutton");
        tipSprite = dynamic_cast<Sprite*>(findNode(rootNode, "Sprite_flag"));
        for (int i = 0; i < betting::kChipCount; ++i)
            if (auto* button = chipButton(i)) {
                button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
                // Buttons stay disabled until updateChipButtons finds a betting phase and enough
                // gold.
                button->setEnabled(false);
            }
        chipGlow = dynamic_cast<Sprite*>(findNode(chipButtonLayout, "Sprite_guang"));
        if (Node* spinner = findNode(chipGlow, "Sprite_guangAction"))
            spinner->runAction(RepeatForever::create(RotateBy::create(0.1f, 30)));
        if (Node* chipArea = findNode(rootNode, "layout_chipArea")) {
            // A region's position is relative to the chip area, while pointer positions are
            // compared in the table's space, so the area's own position is added. A region at
            // (100, 50) in an area at (200, 300) starts at (300, 350).
            Vec2 origin = chipArea->getPosition();
            chipAreaRect = Rect(origin, chipArea->getContentSize());
            for (int i = 0; i < style.areas; ++i)
                if (Node* region = chipArea->getChildByTag(5001 + i))
                    areaRects[static_cast<size_t>(i)] = Rect(region->getPosition() + origin, region->getContentSize());
        }
        shadeLayer = UIShadeLayer::create();
        if (shadeLayer)
            addChild(shadeLayer);
    }

    void buildCursorChip()
    {
        using namespace cocos2d;
        cursorChip = Sprite::createWithSpriteFrameName(style.chipButtonImages[0]);
        // Without the picture no mouse listener is made either, so the areas do not light up under
        // the pointer.
        if (!cursorChip)
            return;
        cursorChip->setScale(0.7f);
        // The high z order keeps the chip above the panels added with the default order.
        addChild(cursorChip, 1000);
        // The atlas starts at "-", so its cells follow the character codes from there: "-", ".",
        // "/", then the digits. With cells 20 wide, "0" is the fourth and begins at x = 60.
        auto* value = ui::TextAtlas::create("", style.cursorAtlas, 20, 36, "-");
        if (value) {
            value->setTag(betboard::kPointerValueTag);
            value->setScale(0.7f);
            value->setPosition(Vec2(38, 41));
            cursorChip->addChild(value);
        }
        cursorChip->setVisible(false);
        auto* mouse = EventListenerMouse::create();
        mouse->onMouseMove = [this](EventMouse* event) { onMouseMove(event); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(mouse, this);
    }

    // The delayed steps of a round's result (the deal's end, the winner's lights, the round's
    // end) run under this tag, so that a new round or a new result cancels all of them.
    static constexpr int kRoundStepAction = 9001;
    // Each call starts a separate action whose delay counts from the call, so steps do not wait
    // for each other: delays of 2 and 5 end 3 seconds apart.
    void runRoundStep(float delay, const std::function<void()>& step)
    {
        cocos2d::Action* action = cocos2d::Sequence::create(cocos2d::DelayTime::create(delay), cocos2d::CallFunc::create(step), nullptr);
        action->setTag(kRoundStepAction);
        runAction(action);
    }
    // Cancels the result's steps still to come and the lights still blinking, and puts the lights out.
    // A result whose end was still to come is recorded at once, so the histories keep every round.
    void cancelRoundSteps(int lights)
    {
        stopAllActionsByTag(kRoundStepAction);
        // Done before the lights go out and, in clearTableCommon, before resetRound, so the round
        // is recorded while its data is still in place.
        recordPendingRound();
        for (int i = 0; i < lights; ++i) {
            if (cocos2d::Node* light = flashLayout ? flashLayout->getChildByTag(3001 + i) : nullptr)
                light->stopAllActions();
            setAreaLight(i, false);
        }
    }

    // The round's result enters the histories once: at the end of its steps, or when they are cut short.
    virtual void recordRound() = 0;
    void recordPendingRound()
    {
        if (!roundUnrecorded)
            return;
        // The flag is cleared before recording, so a call that comes back here meanwhile does not
        // enter the round twice.
        roundUnrecorded = false;
        recordRound();
    }

    // Clears what a round left on the table: own and total labels, lights, chips, selection.
    void clearTableCommon(int lights)
    {
        // Must stay ahead of resetRound, because cancelling may still record the round from the
        // data that the reset clears.
        cancelRoundSteps(lights);
        delegate->resetRound();
        for (int i = 0; i < style.areas; ++i) {
            showOwnBet(i, 0);
            showAreaTotal(i, 0);
        }
        removeTableChips();
        hideTip();
        // Puts out the glow and the cursor chip as well as the selection.
        selectChip(NO_CHIP, nullptr);
        updateChipButtons();
        selectedChip = NO_CHIP;
    }

    // Counts and sprites are cleared together; if one were kept, laySnapshotChips could take an
    // empty table for a laid one or draw chips twice.
    void removeTableChips()
    {
        table.clear();
        if (newChipNode)
            newChipNode->removeAllChildren();
    }

    cocos2d::ui::Button* chipButton(int i) const
    {
        // Null when the layout or the button is missing, or when the node is not a button; callers
        // test for it.
        return dynamic_cast<cocos2d::ui::Button*>(chipButtonLayout ? chipButtonLayout->getChildByTag(4001 + i) : nullptr);
    }

    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type)
    {
        auto* node = dynamic_cast<cocos2d::Node*>(sender);
        // A press also sends other touch events, such as began and moved; acting on the end alone
        // gives one action per click.
        if (type != cocos2d::ui::Widget::TouchEventType::ENDED || !node)
            return;
        int tag = node->getTag();
        // The tag gives the chip slot: 4003 selects slot 2.
        if (tag >= 4001 && tag <= 4006) {
            selectChip(tag - 4001, node);
        } else if (tag == 7001) {
            // One application is let through, then the flag stays off until the "applyBanker"
            // timer sets it again. updateApplyBankerButton may enable the button sooner, and a
            // click in that time brings the warning instead of a second request.
            if (applyBankerAllowed) {
                delegate->sendApplyBanker();
                setApplyBankerEnabled(false);
                applyBankerAllowed = false;
            } else {
                showWarning(TextTable::getInstance()->getString("bjl_upspeed_apply_banker"), false);
            }
            cocos2d::log("TAG_BUTTON_SHEN_QING_SHANG_ZHUANG clicked");
        } else if (tag == 7004) {
            if (roomLimitsPanel)
                roomLimitsPanel->setShown(!roomLimitsPanel->isVisible());
        } else if (tag == 7005) {
            if (!playerListPanel)
                return;
            if (playerListPanel->isVisible()) {
                playerListPanel->setShown(false);
            } else {
                // Opening the list asks for new data only if the "playerList" timer has allowed it
                // again. Otherwise the panel opens with the lines it already has.
                if (playerListAllowed) {
                    delegate->sendGetPlayerList();
                    playerListAllowed = false;
                }
                playerListPanel->setShown(true);
            }
        } else {
            onPanelButton(tag);
        }
    }

    void wireBankerButtons(std::initializer_list<int> tags)
    {
        auto* button = dynamic_cast<cocos2d::ui::Button*>(findNode(rootNode, "Button_shenqingshangzhuang"));
        // The colour is taken only from a button not seen before. On a second call the same button
        // may already be greyed, and its grey would be kept as the normal colour.
        if (button && button != applyBankerButton)
            applyBankerTitleColour = button->getTitleColor();
        applyBankerButton = button;
        // getChildByTag looks at direct children of the root only, so a button nested deeper is
        // not found.
        for (int tag : tags)
            if (auto* button = dynamic_cast<cocos2d::ui::Widget*>(rootNode->getChildByTag(tag)))
                button->addTouchEventListener(
                    [this](cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type) { onButtonTouched(sender, type); });
    }

    void onMouseMove(cocos2d::EventMouse* event)
    {
        cocos2d::Vec2 point(event->getCursorX(), event->getCursorY());
        bool overArea = false;
        bool pointerOk = !pointerNeedsChipArea() || chipAreaRect.containsPoint(point);
        // The lights follow the pointer only while a bet could be made there: a chip is selected,
        // betting is open and no panel lies over the point.
        if (selectedChip != NO_CHIP && isBettingPhase() && !isPointerCovered(point) && pointerOk) {
            for (int i = 0; i < style.areas; ++i) {
                bool inside = areaRects[static_cast<size_t>(i)].containsPoint(point);
                // Setting the light for each area, inside or not, also puts out the one the
                // pointer has just left.
                setAreaLight(i, inside);
                overArea = overArea || inside;
            }
        }
        // Reached on each move, so the cursor chip is told to hide as soon as the pointer is over
        // no area or betting is closed.
        betboard::showPointerChip(cursorChip, overArea, point);
    }

    int getAreaAt(const cocos2d::Vec2& point) const { return betboard::areaAt(areaRects, point); }

    bool isBettingPhase() const { return betting::isBettingState(room().getGameState()); }

    void selectChip(int index, cocos2d::Node* button)
    {
        selectedChip = index;
        // Any index outside 0 to 5 counts as no selection and is stored as NO_CHIP, so later tests
        // need to compare with one value only.
        if (index < 0 || index >= betting::kChipCount) {
            selectedChip = NO_CHIP;
            if (chipGlow)
                chipGlow->setVisible(false);
            betboard::showPointerChip(cursorChip, false, cocos2d::Vec2());
            return;
        }
        betboard::placeChipLight(chipGlow, button);
        if (cursorChip) {
            cursorChip->setSpriteFrame(style.chipButtonImages[index]);
            auto* value = dynamic_cast<cocos2d::ui::TextAtlas*>(cursorChip->getChildByTag(100));
            // The amount is copied from the button's own label, so the pointer shows the same
            // text; without a button the old text stays.
            auto* buttonValue = button ? dynamic_cast<cocos2d::ui::TextAtlas*>(findNode(button, "TextAtlas_value")) : nullptr;
            if (value && buttonValue)
                value->setString(buttonValue->getString());
        }
    }

    // The table model decides first. If it refuses the chips nothing is drawn, and if it accepts
    // them they count in its sums, while takeSpriteSlots says how many sprites to make, which need
    // not be the full count.
    void addChip(int area, int chipIndex, int count = 1)
    {
        if (!table.add(area, chipIndex, room().getChipValue(chipIndex), count))
            return;
        for (int n = table.takeSpriteSlots(area, count); n > 0; --n)
            addChipSprite(area, chipIndex);
    }

    void addChipSprite(int area, int chipIndex)
    {
        using namespace cocos2d;
        if (!newChipNode)
            return;
        float value = room().getChipValue(chipIndex);
        int standard = betting::standardChipIndex(value);
        // A standard value has a picture that already shows it: 50 is index 3. A value such as 20
        // has none, so the slot's plain picture is used and the amount is written on it.
        Sprite* chip = Sprite::createWithSpriteFrameName(standard >= 0 ? style.chipValueImages[standard] : style.chipImages[chipIndex]);
        if (!chip)
            return;
        if (standard < 0) {
            chip->setAnchorPoint(Vec2(0.5f, 0.5f));
            auto* label = ui::Text::create(amountText(value), "", 20);
            if (label) {
                label->setTextColor(Color4B(0, 0, 0, 255));
                label->setPosition(Vec2(chip->getContentSize().width / 2, chip->getContentSize().height / 2));
                // A long value shrinks to the chip's width: it is read on its chip, not over the area's labels.
                const float room = chip->getContentSize().width - 8;
                // On a chip 60 wide, 52 are left for the text, so a label 104 wide is scaled to
                // 0.5. The first test keeps a very narrow chip from giving a zero or negative
                // scale.
                if (room > 0 && label->getContentSize().width > room)
                    label->setScale(room / label->getContentSize().width);
                chip->addChild(label);
            }
        }
        chip->setScale(0.7f);
        // Measured after the label and the scale are set, since both change the box that must fit
        // in the area.
        chip->setPosition(chipPlace(area, drawnExtent(chip)));
        newChipNode->addChild(chip);
    }

    // The box a node draws (its own content and its children's), around its position.
    static cocos2d::Rect drawnExtent(const cocos2d::Node* node)
    {
        cocos2d::Rect box(cocos2d::Vec2::ZERO, node->getContentSize());
        for (const cocos2d::Node* child : node->getChildren())
            box = box.unionWithRect(child->getBoundingBox());
        const cocos2d::Vec2 anchor = node->getAnchorPointInPoints();
        // The box is moved so that the anchor lies at the origin, then scaled. A childless node of
        // 100 by 100 with a centred anchor and scale 0.7 gives (-35, -35) with size 70 by 70.
        return cocos2d::Rect((box.origin.x - anchor.x) * node->getScaleX(), (box.origin.y - anchor.y) * node->getScaleY(),
                             box.size.width * node->getScaleX(), box.size.height * node->getScaleY());
    }

    // The labels of an area that its chips must leave readable: its name, its own bet and its
    // total, in the table's coordinates.
    std::vector<cocos2d::Rect> areaLabelRects(int area) const
    {
        std::vector<cocos2d::Rect> rects;
        cocos2d::Node* chipArea = findNode(rootNode, "layout_chipArea");
        cocos2d::Node* panel = chipArea ? chipArea->getChildByTag(5001 + area) : nullptr;
        if (cocos2d::Node* name = findNode(panel, "Text_name")) {
            cocos2d::Rect box = name->getBoundingBox();
            // The name's box is in its region's space, so the positions of the region and of the
            // chip area are both added.
            box.origin += panel->getPosition() + chipArea->getPosition();
            rects.push_back(box);
        }
        // These are the backings that showLabel switches, its label tags 1001 and 2001 plus 7.
        // They are kept clear even while hidden, because a bet may show them later.
        for (int tag : {1008 + area, 2008 + area})
            if (cocos2d::Node* backing = chipsInLayout ? chipsInLayout->getChildByTag(tag) : nullptr)
                rects.push_back(backing->getBoundingBox());
        return rects;
    }

    // Where a chip drawn as `extent` around its position lies on the area: spread around the
    // area's light as the game spreads it, inside the area and clear of its labels.
    cocos2d::Vec2 chipPlace(int area, const cocos2d::Rect& extent) const
    {
        cocos2d::Node* light = flashLayout ? flashLayout->getChildByTag(3001 + area) : nullptr;
        // This local hides the room() method for the rest of the function.
        betting::ChipRoom room;
        // An area out of range gets an empty rectangle instead of an access past the end of
        // areaRects.
        room.bounds = area >= 0 && area < static_cast<int>(areaRects.size()) ? areaRects[static_cast<size_t>(area)] : cocos2d::Rect();
        room.labels = areaLabelRects(area);
        room.centre = light ? light->getPosition() : cocos2d::Vec2();
        room.spread = chipSpread(area);
        return betting::chipPlace(room, extent);
    }

    void addChips(const std::vector<TableChips::Chip>& chips)
    {
        for (const TableChips::Chip& chip : chips)
            addChip(chip.area, chip.chip, chip.count);
    }

    void syncChips(float)
    {
        // Each timer step lays the chips that syncStep returns for the server's counts, then the
        // labels are written from the table's own sums, so the totals grow along with the chips.
        addChips(table.syncStep(room().chipCounts));
        updateAreaTotals();
    }

    // The snapshot's chips, laid on a table cleared first so that a second snapshot during a
    // round does not draw them twice.
    void laySnapshotChips()
    {
        // A snapshot of the chips already laid, at the same chip values, keeps them: laying them
        // again would make every sprite and find its place anew, for each snapshot of a flood.
        std::array<float, betting::kChipCount> values{};
        for (int i = 0; i < betting::kChipCount; ++i)
            values[static_cast<size_t>(i)] = room().getChipValue(i);
        // Values are compared too: equal counts at a new chip value need other pictures and other
        // sums.
        if (!table.countsExactly(room().chipCounts) || values != laidChipValues) {
            removeTableChips();
            addChips(TableChips::snapshotLayers(room().chipCounts, style.areas));
            laidChipValues = values;
        }
        for (int i = 0; i < style.areas; ++i) {
            // The total comes from the room data here, not from the table's sums as in
            // updateAreaTotals.
            showAreaTotal(i, room().getAreaTotal(i));
        }
    }

    void updateChipValues()
    {
        for (int i = 0; i < betting::kChipCount; ++i)
            if (auto* button = chipButton(i))
                if (auto* value = dynamic_cast<cocos2d::ui::TextAtlas*>(findNode(button, "TextAtlas_value")))
                    value->setString(amountText(room().getChipValue(i)));
    }

    void updateChipButtons()
    {
        // The local hides the namespace for plain names, yet betting::kChipCount still compiles,
        // because lookup before :: ignores variables.
        bool betting = isBettingPhase();
        for (int i = 0; i < betting::kChipCount; ++i)
            if (auto* button = chipButton(i))
                button->setEnabled(betting && betboard::chipAffordable(player().getGold(), room().getChipValue(i)));
        // When betting closes the selection goes too, so no chip follows the pointer and
        // onTouchBegan sends no bet.
        if (!betting)
            selectChip(NO_CHIP, nullptr);
    }

    void updateOwnBets()
    {
        for (int i = 0; i < style.areas; ++i)
            showOwnBet(i, player().getOwnBet(i));
    }

    void showLabel(int labelTag, float value)
    {
        if (!chipsInLayout)
            return;
        cocos2d::Node* label = chipsInLayout->getChildByTag(labelTag);
        // Backings are tagged 7 above their labels, which leaves room for seven areas without
        // overlap. The own bet of area 2 has label 1003 and backing 1010.
        cocos2d::Node* backing = chipsInLayout->getChildByTag(labelTag + 7);
        // Zero and negative amounts hide both nodes, so showing 0 is how a label is cleared.
        bool shown = value > 0;
        if (auto* atlas = dynamic_cast<cocos2d::ui::TextAtlas*>(label))
            atlas->setString(shown ? amountText(value) : "0");
        if (label)
            label->setVisible(shown);
        if (backing)
            backing->setVisible(shown);
    }
    void showOwnBet(int area, float value) { showLabel(1001 + area, value); }
    void showAreaTotal(int area, float value) { showLabel(2001 + area, value); }

    void updateAreaTotals()
    {
        for (int i = 0; i < style.areas; ++i)
            showAreaTotal(i, table.total(i));
    }

    void updateOwnInfo()
    {
        setText(textLabelLayout, "Text_mychengji", amountText(player().getScore()));
        setText(textLabelLayout, "Text_myid", player().getUserId());
        setText(textLabelLayout, "Text_myjinbi", fixedAmountText(player().getGold()));
    }

    static void setText(cocos2d::Node* parent, const char* name, const std::string& text)
    {
        // A missing node, or one that is not a text, is passed over in silence.
        if (auto* label = dynamic_cast<cocos2d::ui::Text*>(findNode(parent, name)))
            label->setString(text);
    }

    void updateBankerPhase()
    {
        if (bankPanel) {
            bankPanel->setPhase(room().getGameState());
            bankPanel->setCountdown(static_cast<float>(room().getCountdown()));
        }
        // Restarts the local clock from the server's value; onCountdownTick counts down from here
        // until the next message corrects it.
        secondsLeft = static_cast<float>(room().getCountdown());
    }

    void updateApplyBankerButton()
    {
        if (!applyBankerButton)
            return;
        const auto& r = room();
        const std::string id = player().getUserId();
        bool queued = std::find(r.bankerQueueIds.begin(), r.bankerQueueIds.end(), id) != r.bankerQueueIds.end();
        // Gold equal to the limit is enough. The player must be neither the banker already nor
        // waiting in the queue.
        setApplyBankerEnabled(player().getGold() >= r.getBankerLimit() && r.getBankerName() != id && !queued);
    }
    // The button has no pictures to grey: its face fades and its title greys while it cannot be
    // pressed, so that a click on it is not taken for one that missed.
    void setApplyBankerEnabled(bool enabled)
    {
        if (!applyBankerButton)
            return;
        // Also runs right after an application is sent, so the button goes dead before the server
        // has answered.
        applyBankerButton->setEnabled(enabled);
        if (auto* face = dynamic_cast<cocos2d::ui::Layout*>(applyBankerButton->getChildByName("Panel_face")))
            face->setBackGroundColorOpacity(enabled ? 255 : 90);
        applyBankerButton->setTitleColor(enabled ? applyBankerTitleColour : cocos2d::Color3B(140, 140, 140));
    }

    void showTip(int kind)
    {
        if (!tipSprite)
            return;
        // Any other kind shows the picture the sprite already has, without reading past the tips.
        if (kind >= 1 && kind <= 3)
            tipSprite->setSpriteFrame(style.tips[kind - 1]);
        // A fade still running from an earlier tip would go on lowering the opacity set below.
        tipSprite->stopAllActions();
        tipSprite->setVisible(true);
        tipSprite->setOpacity(255);
        tipSprite->runAction(cocos2d::FadeOut::create(2.5f));
    }
    // A reset ends a tip still fading: a fade left running would bring it back into the new round.
    void hideTip()
    {
        if (!tipSprite)
            return;
        tipSprite->stopAllActions();
        tipSprite->setOpacity(0);
        tipSprite->setVisible(false);
    }

    void blinkArea(int area)
    {
        betboard::blinkThreeTimes(flashLayout ? flashLayout->getChildByTag(3001 + area) : nullptr);
    }

    void setAreaLight(int area, bool on)
    {
        if (cocos2d::Node* light = flashLayout ? flashLayout->getChildByTag(3001 + area) : nullptr)
            light->setVisible(on);
    }

    void onCountdownTick(float)
    {
        secondsLeft -= 1;
        // At the end the clock stays at 0 and the method stops early, so there is no more sound or
        // redraw. Started at 5 in the betting phase, it shows 4, 3, 2, 1 and 0, each with the
        // clock sound, then rests.
        if (secondsLeft < 0) {
            secondsLeft = 0;
            return;
        }
        if (secondsLeft < 5 && isBettingPhase())
            SoundPlayer::getInstance()->playEffect(style.clockSound, false, 1.0f);
        if (bankPanel)
            bankPanel->setCountdown(secondsLeft);
    }

    void onHeartbeat(float) { delegate->sendHeartbeat(); }
    void playCheer(float) { SoundPlayer::getInstance()->playEffect(style.cheerSound, false, 1.0f); }
    void allowPlayerList(float) { playerListAllowed = true; }
    void allowApplyBanker(float) { applyBankerAllowed = true; }

    // The names are the keys that onConnectionClosed uses to stop these timers, so a renamed or
    // added timer has to be changed there too.
    void startTimers()
    {
        schedule([this](float dt) { onCountdownTick(dt); }, 1.0f, "countdown");
        schedule([this](float dt) { syncChips(dt); }, 0.05f, "chipSync");
        schedule([this](float dt) { onHeartbeat(dt); }, 8.0f, "heartbeat");
    }
    void startRateTimers()
    {
        // The intervals come from the room data in milliseconds, so this is called after they have
        // arrived. A player-list interval of 5000 becomes 5000 / 1000 + 1 = 6 seconds.
        schedule([this](float dt) { allowPlayerList(dt); }, room().getPlayerListIntervalMs() / 1000 + 1, "playerList");
        // A negative interval is raised to 0, which the scheduler runs on each frame.
        schedule([this](float dt) { allowApplyBanker(dt); }, std::max(0.0f, room().getApplyBankerIntervalMs() / 1000), "applyBanker");
        schedule([this](float dt) { playCheer(dt); }, 4.0f, "cheer");
    }
    void stopCheer() { unschedule("cheer"); }

    // Held by reference, so the style passed to the constructor must outlive the scene.
    const BettingTableStyle& style;
    bool roundUnrecorded = false; // a result came whose round the histories do not hold yet
    // The local clock in seconds, set by updateBankerPhase and never left below 0 by the tick.
    float secondsLeft = 0;
    // Either a slot from 0 to 5 or NO_CHIP; selectChip keeps it so, which makes it valid as an
    // index once NO_CHIP is ruled out.
    int selectedChip = NO_CHIP;
    std::vector<cocos2d::Rect> areaRects;
    cocos2d::Rect chipAreaRect;
    // Cleared when a list is requested and set again by its timer; it starts true, so the first
    // opening of the panel asks at once.
    bool playerListAllowed = true;
    bool applyBankerAllowed = true;
    TableChips table; // the chips shown and their sums
    Delegate* delegate = nullptr;
    // This and the panel pointers below start null and are set by the game's scene; the shared
    // code tests each before use, so a game may do without one.
    BettingBankInfoPanel* bankPanel = nullptr;
    BettingRoomLimitsPanel* roomLimitsPanel = nullptr;
    BettingPlayerListPanel* playerListPanel = nullptr;
    BettingResultPanel* resultPanel = nullptr;
    cocos2d::Node* rootNode = nullptr;
    cocos2d::Node* chipsInLayout = nullptr;
    cocos2d::Node* flashLayout = nullptr;
    cocos2d::Node* chipButtonLayout = nullptr;
    cocos2d::Node* textLabelLayout = nullptr;
    // Holds the chip sprites and nothing else that must last, because removeTableChips removes all
    // its children.
    cocos2d::Node* newChipNode = nullptr;
    // The chip values of the last snapshot laid.
    std::array<float, betting::kChipCount> laidChipValues{};
    cocos2d::Sprite* chipGlow = nullptr;
    cocos2d::ui::Button* applyBankerButton = nullptr;
    cocos2d::Color3B applyBankerTitleColour = cocos2d::Color3B::WHITE; // as the layout gives it
    cocos2d::Sprite* tipSprite = nullptr;
    UIShadeLayer* shadeLayer = nullptr;
    cocos2d::Sprite* cursorChip = nullptr;
};
