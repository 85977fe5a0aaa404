/*
 * Builds the result panel from editor files whose own list rows serve as patterns: build() takes
 * the named row out of each list, and the two setters clone it once per player. setPlayerIds fills
 * the id columns and setAmounts the others, so a complete panel needs both calls. open() plays the
 * entrance and reveals the lists after a delay, enableTouch() makes the panel draggable, and
 * reset() empties, recentres and stops the dragging.
 */
#include "common/CardTable/CardTableResultLayer.h"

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

#include <algorithm>

using namespace cocos2d;

namespace {
// Marks the delayed reveal of the lists, so open() and reset() can cancel it without stopping
// other actions on the layer.
constexpr int kListsActionTag = 0x7E5;
} // namespace

// Gives back the reference build() took on each row template; an entry is null where the layout
// had no such row. The touch callbacks capture this, so the listener has to go before the object
// does.
CardTableResultLayer::~CardTableResultLayer()
{
    for (ui::Widget* row : templates)
        if (row)
            row->release();
    removeTouch();
}

bool CardTableResultLayer::init()
{
    if (!Layer::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    // Added before build() so that, at equal z-order, the dimming is drawn beneath the panel.
    addChild(LayerColor::create(Color4B(30, 30, 30, 70), win.width, win.height));
    build();
    return true;
}

void CardTableResultLayer::build()
{
    const Size win = Director::getInstance()->getWinSize();
    actionNode = CSLoader::createNode(style.animation);
    addChild(actionNode);
    Node* layout = CSLoader::createNode(style.layout);
    Node* frame = findNode(layout, "ResultKuang");
    if (frame)
        frame->setVisible(false);
    // The layout hangs under the animated node, so the entrance animation and the drag both move
    // the whole panel by moving one node.
    actionNode->addChild(layout);
    homePosition = Vec2(win.width / 2, win.height / 2);
    actionNode->setPosition(homePosition);
    // enableTouch() derives the area where a drag may begin from this node, so it takes over the
    // size of the hidden frame.
    if (frame)
        actionNode->setContentSize(frame->getContentSize());
    timeline = CSLoader::createTimeline(style.timelineFile);
    timeline->addAnimationInfo("kaishi", 0, 50);
    timeline->addAnimationInfo("jieshu", 51, 65);
    actionNode->runAction(timeline);
    for (const ColumnStyle& column : style.columns) {
        auto* list = dynamic_cast<ui::ListView*>(findNode(layout, column.list));
        ui::Widget* row = list ? dynamic_cast<ui::Widget*>(findNode(list, column.rowTemplate)) : nullptr;
        if (!list || !row)
            log("result panel: list \"%s\" or its row \"%s\" is missing", column.list, column.rowTemplate);
        // The list holds the row until removeAllItems() below drops it; without this extra
        // reference the template would be destroyed there and appendRow() would clone a dead
        // object.
        if (row)
            row->retain();
        if (list)
            list->removeAllItems();
        // Pushed even when null, so that one index means the same column in lists, templates and
        // style.columns.
        lists.push_back(list);
        templates.push_back(row);
    }
    // The working button is a clone added to the layer itself, not to the panel, so it stays 40
    // above the window's bottom while the panel is dragged. The layout's own button is hidden and
    // disabled so that only one can be pressed.
    if (auto* button = dynamic_cast<ui::Widget*>(findNode(layout, "Button_continue"))) {
        continueButton = button->clone();
        continueButton->setVisible(true);
        continueButton->setEnabled(true);
        continueButton->setTag(kContinueTag);
        continueButton->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
            onContinue(sender, static_cast<int>(type));
        });
        continueButton->setPosition(Vec2(win.width / 2, 40));
        addChild(continueButton, 1);
        button->setVisible(false);
        button->setEnabled(false);
    }
    reset();
}

void CardTableResultLayer::appendRow(int column, const std::string& text, bool lose)
{
    // A column whose list or template was missing in the layout takes no rows; the other columns
    // still fill.
    if (column < 0 || column >= static_cast<int>(lists.size()) || !lists[column] || !templates[column])
        return;
    ui::Widget* row = templates[column]->clone();
    if (auto* label = dynamic_cast<ui::Text*>(row))
        label->setString(text);
    // The template's own picture stands for a win, so a clone is changed only for a loss.
    if (auto* picture = dynamic_cast<ui::ImageView*>(row))
        if (lose)
            picture->loadTexture(kLosePicture, ui::Widget::TextureResType::PLIST);
    row->setVisible(true);
    lists[column]->pushBackCustomItem(row);
}

void CardTableResultLayer::clearColumn(int column)
{
    if (column >= 0 && column < static_cast<int>(lists.size()) && lists[column])
        lists[column]->removeAllItems();
}

void CardTableResultLayer::setPlayerIds(const std::vector<int>& ids)
{
    // Rows past kMaxRows are dropped here: seven ids give five rows.
    const size_t rows = std::min(ids.size(), static_cast<size_t>(kMaxRows));
    for (size_t c = 0; c < style.columns.size(); ++c) {
        if (style.columns[c].content != Column::Id)
            continue;
        clearColumn(static_cast<int>(c));
        for (size_t k = 0; k < rows; ++k)
            appendRow(static_cast<int>(c), toString(ids[k]), false);
    }
}

void CardTableResultLayer::setAmounts(const std::vector<float>& amounts)
{
    const size_t rows = std::min(amounts.size(), static_cast<size_t>(kMaxRows));
    for (size_t c = 0; c < style.columns.size(); ++c) {
        const Column content = style.columns[c].content;
        // The id columns belong to setPlayerIds(); clearing them here would wipe ids already
        // shown, whichever setter runs first.
        if (content == Column::Id)
            continue;
        clearColumn(static_cast<int>(c));
        for (size_t k = 0; k < rows; ++k) {
            if (content == Column::Amount)
                appendRow(static_cast<int>(c), amountText(amounts[k]), false);
            else if (content == Column::WinPicture)
                appendRow(static_cast<int>(c), "", amounts[k] <= 0);
            else if (content == Column::RowNumber)
                appendRow(static_cast<int>(c), toString(static_cast<int>(k + 1)), false);
        }
    }
}

void CardTableResultLayer::removeTouch()
{
    if (touchListener && _eventDispatcher)
        _eventDispatcher->removeEventListener(touchListener);
    touchListener = nullptr;
}

void CardTableResultLayer::enableTouch()
{
    // With two listeners on the panel each finger move could be applied twice, so the earlier one
    // is removed first.
    removeTouch();
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](Touch* touch, Event*) {
        // The result decides whether this listener claims the touch; after false it gets no move
        // or end event for that finger.
        return drag.begin(touch->getLocation(), PanelDrag::centredRect(actionNode));
    };
    touchListener->onTouchMoved = [this](Touch* touch, Event*) {
        actionNode->setPosition(actionNode->getPosition() + drag.move(touch->getLocation()));
    };
    touchListener->onTouchEnded = [this](Touch*, Event*) {
        drag.end();
        log("touch end");
    };
    // Tying the listener to the panel's node orders it by what is drawn on top.
    _eventDispatcher->addEventListenerWithSceneGraphPriority(touchListener, actionNode);
}

void CardTableResultLayer::setListsVisible(bool visible)
{
    for (ui::ListView* list : lists)
        if (list)
            list->setVisible(visible);
}

void CardTableResultLayer::open()
{
    setVisible(true);
    setListsVisible(false);
    timeline->play("kaishi", false);
    // Opening again restarts the wait. With a delay of 0.5 s and a second open() 0.3 s after the
    // first, the old reveal would otherwise show the lists 0.2 s into the new animation.
    stopAllActionsByTag(kListsActionTag);
    auto* show = Sequence::create(DelayTime::create(style.listDelay), CallFunc::create([this] { setListsVisible(true); }),
                                  nullptr);
    show->setTag(kListsActionTag);
    runAction(show);
}

// Needs actionNode and the lists, which is why build() calls it last. The layer's visibility and
// the timeline are left alone, and a reveal cancelled here leaves the lists hidden until the next
// open().
void CardTableResultLayer::reset()
{
    stopAllActionsByTag(kListsActionTag);
    for (ui::ListView* list : lists)
        if (list)
            list->removeAllItems();
    actionNode->setPosition(homePosition);
    drag.end();
    removeTouch();
}

void CardTableResultLayer::onContinue(Ref* sender, int touchType)
{
    // Press, move and cancel events arrive here too; acting on the release alone gives one click
    // per press.
    if (touchType != static_cast<int>(ui::Widget::TouchEventType::ENDED))
        return;
    SoundPlayer::getInstance()->playEffect(style.clickSound, false, 1.0f);
    auto* node = dynamic_cast<Node*>(sender);
    if (node && node->getTag() == kContinueTag) {
        log("TAG_PANEL_RESULT_BUTTON_CONTINUE clicked");
        if (continueHandler)
            continueHandler();
    }
}

// Rows that are neither text nor picture are skipped, and an unknown or missing column gives an
// empty vector.
std::vector<std::string> CardTableResultLayer::columnTexts(int column) const
{
    std::vector<std::string> texts;
    if (column < 0 || column >= static_cast<int>(lists.size()) || !lists[column])
        return texts;
    for (ui::Widget* row : lists[column]->getItems()) {
        if (auto* label = dynamic_cast<ui::Text*>(row))
            texts.push_back(label->getString());
        else if (auto* picture = dynamic_cast<ui::ImageView*>(row))
            texts.push_back(picture->getTextureName());
    }
    return texts;
}
