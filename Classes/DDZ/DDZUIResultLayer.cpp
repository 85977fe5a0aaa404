/*
 * Builds the settlement panel from two editor layouts, fills it and closes it again. Creation
 * looks up the named widgets once and keeps the pointers; the setters then refill lists, switch
 * marks or write text, and skip widgets the layout lacks. playShowAnimation starts the opening
 * clip and reveals the content a little later, and playHideAnimation runs the closing clip.
 * Between onEnter and onExit two touch listeners are active, one keeping touches from the table
 * behind and one dragging the panel. Continue notifies the delegate and removes the layer.
 */
#include "DDZ/DDZUIResultLayer.h"

#include "DDZ/DDZGameDelegate.h"
#include "actions/Actions.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "base/ccLog.h"
#include "common/SoundPlayer.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/Helper.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

#include <cstdio>
#include "common/ServerValues.h"

using namespace cocos2d;

namespace {

// The position here is the index used by getList and the setters. Template i belongs to list i +
// 1, because list 0 has no rows to clone: its marks are only shown or hidden.
const char* const kListNames[5] = {"ListView_shenfen", "ListView_nickname", "ListView_win", "ListView_jiabei",
                                   "ListView_coin"};
const char* const kTemplateNames[4] = {"Text_nickname", "Panel_win", "Text_jiabei", "Text_coin"};
const char* const kFigureNames[7] = {"Text_dizhu",   "Text_jiaofen", "Text_zhadan",    "Text_huojian",
                                     "Text_chuntian", "Text_fanchun", "Text_zongbeishu"};
constexpr int kLandlordMarkTag = 100;

// Gives null for a null root, an unknown name or a widget of another type, so callers need one
// test only.
template <typename T>
T* findIn(Node* root, const char* name)
{
    return root ? dynamic_cast<T*>(ui::Helper::seekNodeByName(root, name)) : nullptr;
}

// A copy of a row template showing `text`.
ui::Widget* textRow(ui::Widget* model, const std::string& text)
{
    if (!model)
        return nullptr;
    ui::Widget* row = model->clone();
    if (auto* label = dynamic_cast<ui::Text*>(row))
        label->setString(text);
    // The template may be hidden by setContentVisible at this moment, and a clone takes over that
    // state.
    row->setVisible(true);
    return row;
}

} // namespace

DDZUIResultLayer* DDZUIResultLayer::create(DDZGameDelegate* delegate)
{
    auto* layer = new DDZUIResultLayer();
    if (!layer->init(delegate)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

DDZUIResultLayer::~DDZUIResultLayer()
{
    // Balances the retain in loadResultLayout.
    for (ui::Widget* model : templates)
        if (model)
            model->release();
}

bool DDZUIResultLayer::init(DDZGameDelegate* gameDelegate)
{
    if (!Layer::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(50, 50, 50, 50), win.width, win.height));
    delegate = gameDelegate;
    loadResultLayout();
    return true;
}

void DDZUIResultLayer::loadResultLayout()
{
    const Size win = Director::getInstance()->getWinSize();
    resultNode = CSLoader::createNode("DDZResultNode.csb");
    animationNode = CSLoader::createNode("Action/dizhu/js_dizhu.csb");
    addChild(animationNode);
    timeline = CSLoader::createTimeline("Action/dizhu/js_dizhu.csb");
    // The two clips split one timeline by frame, 0 to 50 for opening and 51 to 65 for closing;
    // playShowAnimation and playHideAnimation start them by these names.
    timeline->addAnimationInfo("kaishi", 0, 50);
    timeline->addAnimationInfo("jieshu", 51, 65);
    animationNode->runAction(timeline);
    animationNode->addChild(resultNode);
    animationNode->setPosition(Vec2(win.width / 2, win.height / 2));
    // The background is not drawn, but its size is handed to animationNode, from which the drag
    // listener takes the rectangle that a touch must hit.
    if (Node* background = ui::Helper::seekNodeByName(resultNode, "background")) {
        background->setVisible(false);
        animationNode->setContentSize(background->getContentSize());
    }
    continueButton = findIn<ui::Button>(resultNode, "Button_continue");
    for (int i = 0; i < 5; ++i)
        lists[i] = findIn<ui::ListView>(resultNode, kListNames[i]);
    if (lists[0])
        lists[0]->setLocalZOrder(1);
    for (int i = 0; i < 4; ++i) {
        templates[i] = findIn<ui::Widget>(lists[i + 1], kTemplateNames[i]);
        // The template starts as a child of its list, and the first removeAllItems in a setter
        // drops it. Without this extra reference the next clone would read a destroyed widget.
        if (templates[i])
            templates[i]->retain();
    }
    for (int i = 0; i < 7; ++i)
        figures[i] = findIn<ui::Text>(resultNode, kFigureNames[i]);
    if (continueButton) {
        // The copy is a child of the layer instead of the panel, so it stays at the bottom centre
        // of the window while the panel is animated or dragged.
        continueCopy = dynamic_cast<ui::Button*>(continueButton->clone());
        continueButton->setVisible(false);
        continueButton->setEnabled(false);
    }
    if (continueCopy) {
        continueCopy->setVisible(true);
        continueCopy->setEnabled(true);
        continueCopy->setPosition(Vec2(win.width / 2, 40));
        continueCopy->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onContinue(sender, type); });
        addChild(continueCopy);
    }
}

ui::ListView* DDZUIResultLayer::getList(int which) const { return which >= 0 && which < 5 ? lists[which] : nullptr; }

void DDZUIResultLayer::playShowAnimation()
{
    setVisible(true);
    timeline->play("kaishi", false);
    // The sequence runs on this layer, so removing the layer stops it and the captured pointer is
    // not used afterwards.
    runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] { setContentVisible(true); }),
                               nullptr));
}

void DDZUIResultLayer::playHideAnimation()
{
    // Only the clip and the content change here; the layer stays in the scene until it is removed,
    // as onContinue does.
    timeline->play("jieshu", false);
    setContentVisible(false);
}

void DDZUIResultLayer::setContentVisible(bool shown)
{
    for (ui::ListView* list : lists)
        if (list)
            list->setVisible(shown);
    // Templates count as content too, since they still sit in their lists until the first refill.
    for (ui::Widget* model : templates)
        if (model)
            model->setVisible(shown);
    for (ui::Text* figure : figures)
        if (figure)
            figure->setVisible(shown);
}

void DDZUIResultLayer::setLandlordMarks(const std::vector<bool>& flags)
{
    if (!lists[0])
        return;
    // Marks are found by tag, 100 plus the entry's index, so the third flag switches the node
    // tagged 102. Flags without a matching node are ignored.
    for (size_t i = 0; i < flags.size(); ++i)
        if (Node* mark = lists[0]->getChildByTag(kLandlordMarkTag + static_cast<int>(i)))
            mark->setVisible(flags[i]);
}

void DDZUIResultLayer::setNicknameNumbers(const std::vector<int>& numbers)
{
    if (!lists[1])
        return;
    // Each refill replaces the earlier rows, so calling a setter twice does not add up and an
    // empty vector leaves an empty list.
    lists[1]->removeAllItems();
    for (int number : numbers)
        if (ui::Widget* row = textRow(templates[0], std::to_string(number)))
            lists[1]->pushBackCustomItem(row);
}

void DDZUIResultLayer::setWinMarks(const std::vector<bool>& flags)
{
    // The template is cloned directly here, without the null test textRow makes for the other
    // lists.
    if (!lists[2] || !templates[1])
        return;
    lists[2]->removeAllItems();
    for (bool win : flags) {
        ui::Widget* row = templates[1]->clone();
        row->setVisible(true);
        if (auto* image = findIn<ui::ImageView>(row, "Image_result"))
            image->loadTexture(win ? "Public/gy_jiesuan_xs_wangguan.png" : "Public/gy_jiesuan_xs_shibai.png",
                               ui::Widget::TextureResType::PLIST);
        lists[2]->pushBackCustomItem(row);
    }
}

void DDZUIResultLayer::setDoubleMarks(const std::vector<bool>& flags)
{
    if (!lists[3])
        return;
    lists[3]->removeAllItems();
    // The column shows a factor: "2" for a player who doubled, "1" otherwise.
    for (bool doubled : flags)
        if (ui::Widget* row = textRow(templates[2], doubled ? "2" : "1"))
            lists[3]->pushBackCustomItem(row);
}

void DDZUIResultLayer::setCoinResults(const std::vector<float>& amounts)
{
    if (!lists[4])
        return;
    lists[4]->removeAllItems();
    for (float amount : amounts) {
        if (ui::Widget* row = textRow(templates[3], amountText(amount)))
            lists[4]->pushBackCustomItem(row);
    }
}

void DDZUIResultLayer::setFigure(int which, int value)
{
    // The index is not range checked; the setters below pass 0 to 6 in the order of kFigureNames.
    if (figures[which])
        figures[which]->setString(std::to_string(value));
}

void DDZUIResultLayer::setDizhu(int value) { setFigure(0, value); }
void DDZUIResultLayer::setJiaofen(int value) { setFigure(1, value); }
void DDZUIResultLayer::setZhadan(int value) { setFigure(2, value); }
void DDZUIResultLayer::setHuojian(int value) { setFigure(3, value); }
void DDZUIResultLayer::setChuntian(int value) { setFigure(4, value); }
void DDZUIResultLayer::setFanchun(int value) { setFigure(5, value); }
void DDZUIResultLayer::setZongbeishu(int value) { setFigure(6, value); }

void DDZUIResultLayer::onContinue(Ref*, ui::Widget::TouchEventType type)
{
    // Touch began, moved and cancelled events also arrive here; only a completed click may go on.
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    SoundPlayer::getInstance()->playEffect("dizhu/click.mp3", false, 1.0f);
    if (delegate)
        delegate->sendReady();
    // This comes last because it may destroy the layer, after which no member may be touched.
    removeFromParent();
}

void DDZUIResultLayer::onEnter()
{
    Layer::onEnter();
    swallowListener = EventListenerTouchOneByOne::create();
    // Listeners follow the drawing order, so the panel's drag listener and the Continue button see
    // a touch before this one. It then stops the touch from reaching nodes behind the layer.
    swallowListener->setSwallowTouches(true);
    swallowListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallowListener, this);

    dragListener = EventListenerTouchOneByOne::create();
    dragListener->onTouchBegan = [this](Touch* touch, Event*) {
        // The result decides whether this listener gets the moves and the end of the touch.
        return drag.begin(touch->getLocation(), PanelDrag::centredRect(animationNode));
    };
    dragListener->onTouchMoved = [this](Touch* touch, Event*) {
        animationNode->setPosition(animationNode->getPosition() + drag.move(touch->getLocation()));
    };
    dragListener->onTouchEnded = [this](Touch*, Event*) {
        drag.end();
        log("touch end");
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(dragListener, animationNode);
}

void DDZUIResultLayer::onExit()
{
    // onEnter creates new listeners each time, so both are dropped here; otherwise re-entering the
    // scene would leave duplicates.
    getEventDispatcher()->removeEventListener(swallowListener);
    getEventDispatcher()->removeEventListener(dragListener);
    swallowListener = dragListener = nullptr;
    Layer::onExit();
}

// Claiming every touch is what lets the swallowing listener block it.
bool DDZUIResultLayer::onTouchBegan(Touch*, Event*) { return true; }
