/*
 * Builds the hall's screen and turns touches into page panels, room requests and scene changes.
 * One scroll view shows either a row of games or the rooms of one game, and showingRooms tells
 * which. A touched game button stores the game in PlatformInfo and calls roomsCallback; the owner
 * then empties the view with clearRooms() and fills it through addRoomButton(). A touched room
 * button stores the room's id, port and address in PlatformInfo before the loading scene replaces
 * the hall. Button tags carry the meaning of each touch, so their ranges must not overlap.
 */
#include "GameHall/HALLMainSceneLayer.h"

#include "GameHall/HALLWebPageLayer.h"
#include "GameHall/HALLWebPageNode.h"
#include "GameHall/HallProtocol.h"
#include "GameHall/LoadingScene.h"
#include "GameHall/PlatformInfo.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/ActionAnimate.h"
#include "actions/ActionInterval.h"
#include "actions/ActionRepeat.h"
#include "actions/ActionSequence.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerKeyboard.h"
#include "base/ccLog.h"
#include "common/PublicUI/UIDialog.h"
#include "common/PublicUI/UIMainMenu.h"
#include "common/PublicUI/UINotice.h"
#include "common/PublicUI/UIWarning.h"
#include "common/TextTable.h"
#include "common/ToString.h"
#include "editor/CSLoader.h"
#include "platform/FileUtils.h"
#include "renderer/FontCache.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Utf8.h"

#include <algorithm>
#include <cstdio>
#include "common/ServerValues.h"

using namespace cocos2d;

namespace {

// Both rows list game types in display order, left to right. Together they hold each type from 1
// to 14 once, and the same numbers select the icon and the scene.
const int kCardGames[] = {3, 5, 4, 11, 1, 2};
const int kArcadeGames[] = {8, 7, 6, 12, 9, 10, 13, 14};
constexpr int kCardCount = sizeof kCardGames / sizeof kCardGames[0];
constexpr int kArcadeCount = sizeof kArcadeGames / sizeof kArcadeGames[0];

// Indexed by game type, so the order is fixed. Entry 0 repeats the picture of type 1 and serves
// types outside 1 to 14.
const char* const kGameIcons[] = {
    "GameHall/qp_dezhouditu.png",   "GameHall/qp_dezhouditu.png",  "GameHall/qp_suohadity.png",
    "GameHall/qp_dizhuditu.png",    "GameHall/qp_jinhuaditu.png",  "GameHall/qp_niuniudity.png",
    "GameHall/dw_buyuditu.png",     "GameHall/dw_baijiaditu.png",  "GameHall/dw_shuihuditu.png",
    "GameHall/dw_benchiditu.png",   "GameHall/dw_feiqingditu.png", "GameHall/qp_sangongditu1.png",
    "GameHall/dw_baibianditu.png",  "GameHall/dw_shuiguojiditu.png", "GameHall/dw_hongheidazhanditu.png",
};

// The size of the real pictures, for the stand-ins drawn where a picture is missing, so that
// the rows keep their spacing.
const Size kGameButtonSize(280, 250);
const Size kRoomButtonSize(190, 220);

// A picture that exists keeps its own size; only a missing one gets the given size, because
// showGameTab() computes the spacing from the button's width.
void sizeStandInForFile(ui::Button* button, const std::string& file, const Size& size)
{
    if (!FileUtils::getInstance()->isFileExist(file))
        button->setContentSize(size);
}

// Same idea for pictures that come from a sprite sheet: the test asks the frame cache, so the
// sheet has to be loaded before the button is made.
void sizeStandInForFrame(ui::Button* button, const std::string& frame, const Size& size)
{
    if (!SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        button->setContentSize(size);
}

// Gives the frame name for a one-digit number: 3 becomes "GameHall/dating_btn_ff_03.png".
std::string roomPicture(int number)
{
    char name[48];
    std::snprintf(name, sizeof name, "GameHall/dating_btn_ff_0%d.png", number);
    return name;
}

// The same picture serves the normal, pressed and disabled states, so a touch does not bring back
// an earlier picture.
void setRoomPictures(ui::Button* button, int number)
{
    const std::string picture = roomPicture(number);
    button->loadTextures(picture, picture, picture, ui::Widget::TextureResType::PLIST);
}

// A label that is missing or is not a Text node is passed over, so a changed layout loses a text
// but does not crash.
void setText(Node* root, const char* name, const std::string& text)
{
    if (auto* label = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(root, name)))
        label->setString(text);
}

// An endless animation: the frames, then a pause.
Action* framesThenPause(Animation* animation, float pause)
{
    return RepeatForever::create(Sequence::create(Animate::create(animation), DelayTime::create(pause)));
}

} // namespace

bool HALLMainSceneLayer::init()
{
    if (!Layer::init())
        return false;
    initUI();
    return true;
}

namespace {

// The room's name as its button shows it: cut with "…" to the width of the button (the name is the
// server's, of any length).
std::string roomTitle(const std::string& name, Node* face, float width)
{
    // Measuring uses the label's own font, so the result matches what is drawn; without a label,
    // size 24 is assumed.
    auto* label = dynamic_cast<ui::Text*>(ui::Helper::seekNodeByName(face, "Text_name"));
    const std::string font = label ? label->getFontName() : std::string();
    const float size = label ? label->getFontSize() : 24.0f;
    constexpr size_t kLongestName = 40;
    // The limit bounds the number of measuring rounds below, whatever length the server sends.
    std::string shown = ui::utf8::prefix(name, kLongestName);
    bool cut = shown.size() < name.size();
    // The mark "…" takes up width too, so it is measured along with a cut name. A name that fits
    // at once is returned unchanged; otherwise one character goes per round. If nothing fits, the
    // loop stops at the empty string and the title is "…" alone.
    while (!shown.empty() && text::measure(shown + (cut ? "…" : ""), font, size).width > width) {
        ui::utf8::popBack(shown);
        cut = true;
    }
    return cut ? shown + "…" : shown;
}

// The match line of a room button: "无" alone would say nothing to a player.
std::string matchTimeText(const std::string& raceTime)
{
    // An empty time and "无" both give "无比赛"; a time such as "20:00" gives "比赛 20:00".
    return raceTime.empty() || raceTime == "无" ? "无比赛" : "比赛 " + raceTime;
}

} // namespace

// The order matters: the layout comes first because the other parts are looked up in it, and the
// scroll view and rowY must be set before showGameTab() places buttons. The web page layer is
// added last, so its panels are drawn over the rest.
void HALLMainSceneLayer::initUI()
{
    root = CSLoader::createNode("HALLMainSceneLayer.csb");
    addChild(root);

    auto* girl = dynamic_cast<Sprite*>(ui::Helper::seekNodeByName(root, "Sprite_niuniu"));
    // The hostess is pure decoration: without her pictures her stand-in would only count frames.
    if (girl && !FileUtils::getInstance()->isFileExist("BackGround/GameHall/dating_nv_01.png")) {
        girl->setVisible(false);
        girl = nullptr;
    }
    if (girl) {
        Animation* animation = Animation::create();
        // The pictures run forward and back, ten frames of 0.15 s, which makes 1.5 s of movement
        // followed by 3 s of rest.
        for (int i : {1, 2, 3, 4, 5, 5, 4, 3, 2, 1}) {
            char name[48];
            std::snprintf(name, sizeof name, "BackGround/GameHall/dating_nv_0%d.png", i);
            animation->addSpriteFrameWithFile(name);
        }
        animation->setDelayPerUnit(0.15f);
        girl->runAction(framesThenPause(animation, 3.0f));
    }

    Node* buttons = ui::Helper::seekNodeByName(root, "Panel_buttons");
    // Buttons are found by tag, so a tag the layout lacks is skipped. A layout without the panel
    // skips the whole loop.
    for (int tag = kFirstFixedTag; buttons && tag <= kLastFixedTag; ++tag) {
        auto* button = dynamic_cast<ui::Button*>(buttons->getChildByTag(tag));
        if (!button)
            continue;
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButton(sender, type); });
        // Only tags 1001 and 1002 go on to get the shine; the other buttons need just the
        // listener.
        if (tag > kFirstFixedTag + 1)
            continue;
        // The two tab buttons shine now and then.
        const char* format = tag == kFirstFixedTag ? "GameHall/dating_btn_lx_qipai_%d.png" : "GameHall/dating_btn_lx_dianwan_%d.png";
        Vector<SpriteFrame*> frames;
        // Frames 3 to 16 make up to 14 pictures, 0.7 s at 0.05 s each. Missing ones are left out,
        // and with none at all the button stays plain, since frames.at(0) below needs one.
        for (int i = 3; i <= 16; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, format, i);
            if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
                frames.pushBack(frame);
        }
        if (frames.empty())
            continue;
        Sprite* shine = Sprite::createWithSpriteFrame(frames.at(0));
        const Size size = button->getContentSize();
        // A child's position counts from the button's lower left corner, so half the size centres
        // the shine.
        shine->setPosition(size.width / 2, size.height / 2);
        button->addChild(shine);
        shine->runAction(framesThenPause(Animation::createWithSpriteFrames(frames, 0.05f), 3.0f));
    }

    scrollView = dynamic_cast<ui::ScrollView*>(ui::Helper::seekNodeByName(root, "ScrollView_games"));
    // An empty scroll view takes the place of a missing one, so the code below and the other
    // methods can use scrollView without a null test.
    if (!scrollView) {
        log("HALLMainSceneLayer: HALLMainSceneLayer.csb has no ScrollView_games");
        scrollView = ui::ScrollView::create();
        addChild(scrollView);
    }
    rowY = scrollView->getContentSize().height / 2;
    // The arcade row is wider than the view: a bar that stays shows that it scrolls.
    scrollView->setScrollBarEnabled(true);
    scrollView->setScrollBarAutoHideEnabled(false);
    scrollView->setScrollBarOpacity(220);
    scrollView->setScrollBarColor(Color3B(255, 214, 120));
    scrollView->setScrollBarWidth(8);
    // The hall opens on the arcade row. No buttons exist yet, so rememberGameRow() stores nothing
    // here and the offset saved by an earlier hall survives to be restored.
    showGameTab(false);

    notice = UINotice::create();
    if (notice) {
        notice->setPosition(275, 505);
        addChild(notice);
    }
    if (UIMainMenu* menu = UIMainMenu::create()) {
        addChild(menu);
        menu->returnCallback = [this] { onReturn(); };
        menu->layoutForHall();
    }
    webPageLayer = HALLWebPageLayer::create();
    addChild(webPageLayer);
}

// The key listener is added on each entry and removed in onExit(), so entering again does not
// leave two listeners that both handle one key.
void HALLMainSceneLayer::onEnter()
{
    Layer::onEnter();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void HALLMainSceneLayer::onExit()
{
    // The row's position is saved while the scroll view still stands, so a hall built later can
    // restore it.
    rememberGameRow();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

// On Android, cocos2d-x reports the back key as KEY_ESCAPE. Acting on release gives one step back
// per press, however long the key is held.
void HALLMainSceneLayer::onKeyReleased(EventKeyboard::KeyCode code, Event*)
{
    if (code == EventKeyboard::KeyCode::KEY_ESCAPE)
        onBack();
}

int HALLMainSceneLayer::getGameTypeAt(bool cardTab, int index)
{
    // The bound depends on the row: index 6 is valid for the arcade row, where it gives 13, but
    // gives -1 for the card row, which ends at index 5.
    if (index < 0 || index >= (cardTab ? kCardCount : kArcadeCount))
        return -1;
    return cardTab ? kCardGames[index] : kArcadeGames[index];
}

std::string HALLMainSceneLayer::getGameIconPath(int gameType)
{
    // The check keeps the index inside the table, so even the -1 of getGameTypeAt() yields a
    // usable path.
    if (gameType < 1 || gameType > 14)
        return kGameIcons[0];
    return kGameIcons[gameType];
}

// The tab on show keeps its pressed picture (_02), the other one its normal picture (_01), so the
// player sees which list the game buttons belong to.
void HALLMainSceneLayer::markSelectedTab()
{
    Node* buttons = ui::Helper::seekNodeByName(root, "Panel_buttons");
    for (int tag : {kFirstFixedTag, kFirstFixedTag + 1}) {
        auto* tab = buttons ? dynamic_cast<ui::Button*>(buttons->getChildByTag(tag)) : nullptr;
        if (!tab)
            continue;
        // currentTab is true for the card row, whose tab has tag 1001. With currentTab false, 1001
        // compares true with false and gets "dating_btn_1001_01.png", while 1002 compares false
        // with false and gets "dating_btn_1002_02.png".
        const bool selected = (tag == kFirstFixedTag) == currentTab;
        char picture[48];
        std::snprintf(picture, sizeof picture, "GameHall/dating_btn_%d_0%d.png", tag, selected ? 2 : 1);
        tab->loadTextureNormal(picture, ui::Widget::TextureResType::PLIST);
    }
}

// Saves the offset under currentTab, so it must run before currentTab or showingRooms changes.
// While rooms are shown the offset belongs to the room list and is not stored.
void HALLMainSceneLayer::rememberGameRow()
{
    if (!showingRooms && !listButtons.empty())
        PlatformInfo::getInstance()->setGameRowOffset(currentTab, scrollView->getInnerContainerPosition().x);
}

void HALLMainSceneLayer::showGameTab(bool cardTab)
{
    rememberGameRow();
    currentTab = cardTab;
    markSelectedTab();
    showingRooms = false;
    // The list holds plain pointers to the scroll view's children, so it is emptied before they
    // are removed.
    listButtons.clear();
    scrollView->removeAllChildren();
    const int count = cardTab ? kCardCount : kArcadeCount;
    float step = 0;
    for (int i = 0; i < count; ++i) {
        const int type = getGameTypeAt(cardTab, i);
        ui::Button* button = ui::Button::create(getGameIconPath(type));
        sizeStandInForFile(button, getGameIconPath(type), kGameButtonSize);
        button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButton(sender, type); });
        // The step is smaller than the unscaled width because the button is drawn at 0.75. With a
        // width of 280 the step is 230 and the drawn width 210, which leaves a gap of 20; the
        // centres lie at 115, 345 and so on.
        step = button->getContentSize().width - 50;
        button->setScale(0.75f);
        button->setPosition(Vec2(step * (static_cast<float>(i) + 0.5f), rowY));
        scrollView->addChild(button, 0, type + kGameTagBase);
        listButtons.push_back(button);
    }
    // Eight arcade buttons at a step of 230 give a row 1840 wide. This uses the last button's
    // step, so the icons of a row should share one width.
    scrollView->setInnerContainerSize(Size(static_cast<float>(count) * step, scrollView->getContentSize().height));
    // Back where the player left this row (the scroll view keeps the offset within the row).
    scrollView->jumpToLeft();
    const float offset = PlatformInfo::getInstance()->getGameRowOffset(cardTab);
    // The offset runs from 0 at the left end down to a negative limit: a view of 1000 and a row of
    // 1840 give -840. Taking the minimum with 0 keeps the bounds in order for std::clamp when the
    // row is narrower than the view.
    const float leftmost = std::min(0.0f, scrollView->getContentSize().width - scrollView->getInnerContainerSize().width);
    scrollView->setInnerContainerPosition(Vec2(std::clamp(offset, leftmost, 0.0f), scrollView->getInnerContainerPosition().y));
}

// Shows the row that holds the session's game. With no game chosen, or a type found in neither
// row, the present tab stays.
void HALLMainSceneLayer::selectTabOfCurrentGame()
{
    const int type = PlatformInfo::getInstance()->getGameType();
    if (type <= 0)
        return;
    for (int game : kCardGames) {
        if (game == type) {
            showGameTab(true);
            return;
        }
    }
    for (int game : kArcadeGames) {
        if (game == type) {
            showGameTab(false);
            return;
        }
    }
}

void HALLMainSceneLayer::clearRooms()
{
    // This has to come before showingRooms is set, or the game row's offset would not be stored.
    // currentTab stays as it is, so going back returns to the same row.
    rememberGameRow();
    showingRooms = true;
    listButtons.clear();
    rooms.clear();
    scrollView->removeAllChildren();
}

void HALLMainSceneLayer::addRoomButton(const HALLRoomInfo& room)
{
    // The id becomes a button tag above the room base: ids outside the room range are skipped.
    if (room.Port == 0 || room.id <= 0 || room.id > hallprotocol::kMaxRoomId)
        return;
    // The button carries only the id; onButton() searches this copy for the port and address.
    rooms.push_back(room);
    // Picture 3 is the look of a room without a match; the match cases and the arcade tab below
    // replace it.
    const std::string ordinary = roomPicture(3);
    ui::Button* button = ui::Button::create(ordinary, ordinary, ordinary, ui::Widget::TextureResType::PLIST);
    sizeStandInForFrame(button, ordinary, kRoomButtonSize);
    button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onButton(sender, type); });
    Node* face = CSLoader::createNode("HALLRoomButtonNode.csb");
    button->addChild(face);
    // The title gets 16 less than the button's width, so it does not touch the edges.
    setText(face, "Text_name", roomTitle(room.name, face, button->getContentSize().width - 16));
    setText(face, "Text_incoin", amountText(room.limitpoint));
    setText(face, "Text_fenfang", amountText(room.antes));
    setText(face, "Text_time", matchTimeText(room.race_time));
    if (Node* enter = ui::Helper::seekNodeByName(face, "Button_ingame"))
        enter->setVisible(false);
    Node* matchMark = ui::Helper::seekNodeByName(face, "Sprite_sai");
    // Without a match the mark is hidden and the time is white. Otherwise status 2 selects picture
    // 2 and its own mark, and any other status selects picture 1.
    if (room.race_time == "无") {
        if (Node* time = ui::Helper::seekNodeByName(face, "Text_time"))
            time->setColor(Color3B::WHITE);
        if (matchMark)
            matchMark->setVisible(false);
    } else {
        if (room.race_status == 2) {
            if (auto* mark = dynamic_cast<Sprite*>(matchMark)) {
                if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("GameHall/dating_btn_ffxs_saiwan.png"))
                    mark->setSpriteFrame(frame);
            }
            setRoomPictures(button, 2);
        } else {
            setRoomPictures(button, 1);
        }
        if (matchMark)
            matchMark->setVisible(true);
    }
    // In the arcade tab the picture follows the id instead, whatever the match status: id 7 gives
    // 7 % 3 + 1 = 2, and the result stays within 1 to 3.
    if (!currentTab)
        setRoomPictures(button, room.id % 3 + 1);

    const int n = static_cast<int>(listButtons.size());
    button->setScale(1.0f);
    const float w = button->getContentSize().width;
    // Rooms stand 1.2 widths apart. At a width of 190 the step is 228, so the first centre is at
    // 114 and the second at 342; n is read before this button joins the list.
    button->setPosition(Vec2(w * 1.2f * (static_cast<float>(n) + 0.5f), rowY));
    face->setPosition(w / 2, button->getContentSize().height / 2);
    button->setTag(room.id + kRoomTagBase);
    scrollView->addChild(button);
    listButtons.push_back(button);
    // The view grows with each room: the third one makes it 3 * 228 = 684 wide.
    scrollView->setInnerContainerSize(Size(static_cast<float>(n + 1) * w * 1.2f, scrollView->getContentSize().height));
    scrollView->jumpToLeft();
}

void HALLMainSceneLayer::addMatchButton(const HALLRoomInfo& room)
{
    // The same id range as for room buttons keeps the tag above kRoomTagBase; the port is not
    // checked here.
    if (room.id <= 0 || room.id > hallprotocol::kMaxRoomId)
        return;
    Node* node = CSLoader::createNode("HALLRoomBisaiButtonNode.csb");
    setText(node, "Text_incoin", amountText(room.limitpoint));
    setText(node, "Text_fenfang", amountText(room.antes));
    setText(node, "Text_time", matchTimeText(room.race_time));
    // The first node keeps its full size and later ones are drawn at three quarters.
    if (!listButtons.empty())
        node->setScale(0.75f);
    scrollView->addChild(node, 0, room.id + kRoomTagBase);
    listButtons.push_back(node);
}

void HALLMainSceneLayer::setUserInfo(int nickname, float bank, float cardCoins, float arcadeCoins)
{
    Node* panel = ui::Helper::seekNodeByName(root, "Panel_text");
    if (!panel)
        return;
    setText(panel, "Text_nickname", toString(nickname));
    setText(panel, "Text_bankcoin", fixedAmountText(bank));
    setText(panel, "Text_qipaicoin", fixedAmountText(cardCoins));
    setText(panel, "Text_dianwancoin", fixedAmountText(arcadeCoins));
}

void HALLMainSceneLayer::showNotice(const std::string& text)
{
    if (notice)
        notice->show(text, 10);
}

// The text is ignored; section 5 is the group of pages that starts with lottery.aspx.
void HALLMainSceneLayer::openActivities(const std::string&) { webPageLayer->openSection(5); }

void HALLMainSceneLayer::showWarning(const std::string& text, bool logoutOnOk)
{
    UIWarning::create(text, this, logoutOnOk ? CC_CALLFUNCN_SELECTOR(HALLMainSceneLayer::logout) : nullptr);
}

void HALLMainSceneLayer::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* node = dynamic_cast<Node*>(sender);
    // A touch reports its beginning, moves and end; acting on ENDED alone runs the action once,
    // and not when the finger slides off the button.
    if (type != ui::Widget::TouchEventType::ENDED || !node)
        return;
    const int tag = node->getTag();
    if (tag >= kFirstFixedTag && tag <= kLastFixedTag) {
        // Tabs, refresh, and the sections of the web pages.
        static const int kSections[] = {-1, -1, 2, 1, 0, 3, 4, 5, 6, -1, 7, 8};
        // The table turns a fixed tag into a section: 1003 has index 2 and opens section 2, 1005
        // has index 4 and opens section 0. The entries of -1 belong to the tabs and to refresh,
        // which are handled before the table is read.
        const int index = tag - kFirstFixedTag;
        if (tag == 1001 || tag == 1002) {
            showGameTab(tag == 1001);
            log("TAG_BUTTON_QIPAIHALL clicked");
        } else if (tag == 1010) {
            if (refreshCallback)
                refreshCallback();
        } else {
            webPageLayer->openSection(kSections[index]);
        }
    } else if (tag > kGameTagBase && tag <= kRoomTagBase) {
        const int gameType = tag - kGameTagBase;
        rememberGameRow();
        // The choice is stored before the callback runs, since the room branch below later reads
        // the game type from the session.
        PlatformInfo::getInstance()->selectGame(gameType);
        if (roomsCallback)
            roomsCallback(gameType);
    } else if (tag > kRoomTagBase) {
        // Tag 20007 stands for room 7. Id, port and address are all stored before the scene
        // changes, because replacing the scene discards this layer and its room list.
        const int id = tag - kRoomTagBase;
        PlatformInfo* session = PlatformInfo::getInstance();
        session->setRoomId(toString(id));
        for (const HALLRoomInfo& room : rooms) {
            if (room.id == id) {
                session->setPort(room.Port);
                session->setIp(room.IP);
                break;
            }
        }
        Director::getInstance()->replaceScene(LoadingScene::createScene(session->getGameType()));
    }
}

// Each press undoes one level: first an open web page panel, then the room list, and only on the
// game row does it ask whether to leave.
void HALLMainSceneLayer::onBack()
{
    if (Node* panel = webPageLayer->getChildByTag(HALLWebPageNode::kCloseTag)) {
        panel->removeFromParent();
        return;
    }
    if (showingRooms) {
        showGameTab(currentTab);
        return;
    }
    UIDialog::show(TextTable::getInstance()->getString("login_exit"), this, CC_CALLFUNCN_SELECTOR(HALLMainSceneLayer::logout));
}

// Unlike onBack(), this leaves an open panel alone and logs out from the game row without asking.
void HALLMainSceneLayer::onReturn()
{
    if (showingRooms)
        showGameTab(currentTab);
    else
        logout(nullptr);
}

// 1000 is the login entry of the scene table. The unused parameter is there so that the method
// fits the node callback of the dialogs.
void HALLMainSceneLayer::logout(Node*) { Director::getInstance()->replaceScene(LoadingScene::createScene(1000)); }

// Returns whatever the list shows now, games or rooms. The scroll view owns the node, and the
// pointer goes stale when the list is rebuilt.
Node* HALLMainSceneLayer::getGameButtonAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(listButtons.size()))
        return nullptr;
    return listButtons[static_cast<size_t>(index)];
}
