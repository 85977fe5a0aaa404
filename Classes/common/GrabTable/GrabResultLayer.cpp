/*
 * Builds a draggable result panel from two layouts and fills it column by column. Each column
 * setter empties its list and appends clones of a template row, so all six must be given the same
 * row order for the cells to line up. `showResult` plays the opening and reveals the lists after a
 * delay; `hideResult` hides them at once and clears the rows later. Clearing also removes the
 * touch listener, so `registerTouch` must run again before the next panel can be dragged.
 */
#include "common/GrabTable/GrabResultLayer.h"

#include "common/GrabTable/GrabTableRecords.h"

#include "2d/Layer.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "base/ccLog.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"
#include "common/SoundPlayer.h"
#include "common/ToString.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {

const char* const kPanelFile = "Action/niuniu/nn_jiesuan.csb";
// Indexed by `Column`, as is `kTemplateNames`: entry i of both arrays belongs to the same column,
// so they must change together.
const char* const kListNames[GrabResultLayer::COLUMNS] = {
    "ListView_nickname", "ListView_zhuang", "ListView_paixing", "ListView_win", "ListView_dizhu", "ListView_coin",
};
const char* const kTemplateNames[GrabResultLayer::COLUMNS] = {
    "Text_nickname", "ImageView_zhuang", "Text_paixing", "ImageView_win", "Text_dizhu", "Text_coin",
};
// `initPanel` does not set this tag; the cloned button brings it along from the layout.
constexpr int kContinueTag = 1600;
// The layer's delayed steps: the lists shown after the opening, the columns cleared after closing.
constexpr int kShowListsAction = 1601;
constexpr int kClearAction = 1602;
// Nicknames from the server are cut to this many bytes before they reach a cell.
constexpr size_t kNameBytes = 96;

} // namespace

// A stake of 0 leaves the cell blank but keeps its row, whereas a coin value of 0 is written out.
std::string resultStakeText(float bet) { return bet == 0 ? std::string(" ") : toString(bet); }
std::string resultCoinText(float coins) { return toString(coins); }

GrabResultLayer::~GrabResultLayer()
{
    // Balances the `retain` in `initPanel`; a template that was not found is null and was never
    // retained.
    for (ui::Widget* model : templates)
        if (model)
            model->release();
}

bool GrabResultLayer::init()
{
    if (!Layer::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(30, 30, 30, 70), win.width, win.height));
    // Comes after the shade, so the panel is drawn above it, and before `registerTouch`, which
    // binds its listener to the panel.
    initPanel();
    registerTouch();
    return true;
}

void GrabResultLayer::initPanel()
{
    const Size win = Director::getInstance()->getWinSize();
    panel = CSLoader::createNode(kPanelFile);
    addChild(panel);
    // `style` has to be set before `init`, because the layout name is read here.
    Node* content = CSLoader::createNode(style.contentLayout);
    Node* frame = findNode(content, "ResultKuang");
    if (frame)
        frame->setVisible(false);
    panel->addChild(content);
    panel->setPosition(Vec2(win.width / 2, win.height / 2));
    // The hidden frame only lends its size, which becomes the area where a drag may start: 800 x
    // 400 with the panel at (640, 360) covers x 240 to 1040 and y 160 to 560.
    if (frame)
        panel->setContentSize(frame->getContentSize());
    startPosition = panel->getPosition();
    timeline = CSLoader::createTimeline(kPanelFile);
    if (timeline) {
        timeline->addAnimationInfo("kaishi", 0, 50);
        timeline->addAnimationInfo("jieshu", 51, 65);
        panel->runAction(timeline);
    }
    for (int i = 0; i < COLUMNS; ++i) {
        lists[i] = dynamic_cast<ui::ListView*>(findNode(content, kListNames[i]));
        templates[i] = dynamic_cast<ui::Widget*>(findNode(lists[i], kTemplateNames[i]));
        if (templates[i]) {
            // Kept by the layer, so it stays usable after the list has been emptied.
            templates[i]->retain();
            if (lists[i]) {
                // Taken out so that the template does not stand in the list as a row of its own.
                // The `retain` must come first, since removal drops the list's reference.
                ssize_t index = lists[i]->getIndex(templates[i]);
                if (index >= 0)
                    lists[i]->removeItem(index);
            }
        }
    }
    if (auto* button = dynamic_cast<ui::Button*>(findNode(content, "Button_continue"))) {
        // A copy on the layer itself, so it stays put while the panel is dragged.
        continueButton = dynamic_cast<ui::Button*>(button->clone());
        button->setVisible(false);
        button->setEnabled(false);
    }
    if (continueButton) {
        continueButton->setVisible(true);
        continueButton->setEnabled(true);
        continueButton->setPosition(Vec2(win.width / 2, 40));
        continueButton->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onContinue(sender, type); });
        addChild(continueButton);
    }
}

void GrabResultLayer::startColumn(Column column)
{
    if (lists[column])
        lists[column]->removeAllItems();
}

// Gives null when the list or template is missing or the list is full. Callers pass the result on
// unchecked: the casts in `setRowText` and `setRowImage` turn null into null and do nothing.
ui::Widget* GrabResultLayer::appendRow(Column column)
{
    // A table has one row per seat; a longer list from the server shows no more than that.
    if (!lists[column] || !templates[column] || lists[column]->getItems().size() >= kGrabSeats)
        return nullptr;
    ui::Widget* row = templates[column]->clone();
    if (!row)
        return nullptr;
    row->setVisible(true);
    lists[column]->pushBackCustomItem(row);
    return row;
}

void GrabResultLayer::setRowText(ui::Widget* row, const std::string& text)
{
    if (auto* label = dynamic_cast<ui::Text*>(row))
        label->setString(text);
}

void GrabResultLayer::setRowImage(ui::Widget* row, const char* frame)
{
    if (auto* image = dynamic_cast<ui::ImageView*>(row))
        image->loadTexture(frame, ui::Widget::TextureResType::PLIST);
}

void GrabResultLayer::setNicknames(const std::vector<std::string>& names)
{
    startColumn(NICKNAME);
    for (const std::string& name : names)
        setRowText(appendRow(NICKNAME), cutUtf8(validUtf8(name), kNameBytes));
}

void GrabResultLayer::setBankers(const std::vector<bool>& bankers)
{
    startColumn(BANKER);
    for (bool banker : bankers) {
        ui::Widget* row = appendRow(BANKER);
        // The template's own picture marks the banker. Others still get a row, with an empty
        // picture, or later rows would move up beside the wrong player.
        if (!banker)
            setRowImage(row, "Public/gy_nullflag.png");
    }
}

void GrabResultLayer::setHandTypes(const std::vector<int>& types)
{
    startColumn(HAND_TYPE);
    for (int type : types)
        setRowText(appendRow(HAND_TYPE), style.handTypeName(type));
}

void GrabResultLayer::setWins(const std::vector<bool>& wins)
{
    startColumn(WIN);
    for (bool win : wins) {
        ui::Widget* row = appendRow(WIN);
        // The template already shows the winning picture, so only lost rows change it.
        if (!win)
            setRowImage(row, style.lostImage);
    }
}

void GrabResultLayer::setBets(const std::vector<float>& bets)
{
    startColumn(STAKE);
    for (float bet : bets)
        setRowText(appendRow(STAKE), resultStakeText(bet));
}

void GrabResultLayer::setCoins(const std::vector<float>& coins)
{
    startColumn(COIN);
    for (float value : coins)
        setRowText(appendRow(COIN), resultCoinText(value));
}

std::vector<std::string> GrabResultLayer::columnTexts(Column column) const
{
    std::vector<std::string> texts;
    if (!lists[column])
        return texts;
    // Rows that are not text are passed over, so a column of pictures gives an empty list.
    for (ui::Widget* row : lists[column]->getItems())
        if (auto* label = dynamic_cast<ui::Text*>(row))
            texts.push_back(label->getString());
    return texts;
}

void GrabResultLayer::registerTouch()
{
    // Two results without a reset must not drag the panel twice as fast.
    if (touchListener && _eventDispatcher)
        _eventDispatcher->removeEventListener(touchListener);
    touchListener = EventListenerTouchOneByOne::create();
    // Touches that start a drag still reach the listeners below.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](Touch* touch, Event*) {
        return panel && drag.begin(touch->getLocation(), PanelDrag::centredRect(panel));
    };
    touchListener->onTouchMoved = [this](Touch* touch, Event*) {
        if (panel)
            panel->setPosition(panel->getPosition() + drag.move(touch->getLocation()));
    };
    touchListener->onTouchEnded = [this](Touch*, Event*) {
        drag.end();
        log("touch end");
    };
    // Bound to the panel, so the listener follows its place in the scene and goes when the panel
    // is destroyed.
    if (_eventDispatcher)
        _eventDispatcher->addEventListenerWithSceneGraphPriority(touchListener, panel ? panel : this);
}

void GrabResultLayer::showResult()
{
    setVisible(true);
    // A close still under way must not clear the rows of this result.
    stopAllActionsByTag(kClearAction);
    // A repeated call starts the delay afresh instead of leaving two pending steps.
    stopAllActionsByTag(kShowListsAction);
    if (timeline)
        timeline->play("kaishi", false);
    Action* show = Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] { setListsVisible(true); }), nullptr);
    show->setTag(kShowListsAction);
    runAction(show);
}

void GrabResultLayer::hideResult()
{
    // An opening still under way must not show the lists of a closed panel.
    stopAllActionsByTag(kShowListsAction);
    stopAllActionsByTag(kClearAction);
    if (timeline)
        timeline->play("jieshu", false);
    // Waits for the closing clip, as `clearResults` also puts a dragged panel back at its start,
    // which would show as a jump while it closes.
    Action* clear = Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] { clearResults(); }), nullptr);
    clear->setTag(kClearAction);
    runAction(clear);
    setListsVisible(false);
}

void GrabResultLayer::setListsVisible(bool visible)
{
    for (ui::ListView* list : lists)
        if (list)
            list->setVisible(visible);
}

void GrabResultLayer::clearResults()
{
    for (ui::ListView* list : lists)
        if (list)
            list->removeAllItems();
    if (panel)
        panel->setPosition(startPosition);
    // A finger still down then moves the panel no further from its start position.
    drag.end();
    if (touchListener && _eventDispatcher)
        _eventDispatcher->removeEventListener(touchListener);
    // The dispatcher held the listener, so after removal the pointer must not be used again; null
    // also lets `registerTouch` skip the removal.
    touchListener = nullptr;
}

void GrabResultLayer::onContinue(Ref* sender, ui::Widget::TouchEventType type)
{
    // Press, move and cancel events arrive here too; only a release on the button counts as a
    // click.
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    SoundPlayer::getInstance()->playEffect(style.clickSound, false, 1.0f);
    auto* node = dynamic_cast<Node*>(sender);
    if (node && node->getTag() == kContinueTag) {
        if (callback)
            callback->onRegroup();
        log("TAG_PANEL_RESULT_BUTTON_CONTINUE clicked");
    }
}
