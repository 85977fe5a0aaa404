/*
 * Shows a round's result as five parallel lists, filled by cloning one template row per column.
 * The setters put entry i of their vector in row i, so callers must pass all vectors in the same
 * player order. open() and close() play the panel's timeline and use delayed callbacks on the
 * layer to show the lists or to run reset(). The panel can also be dragged, or moved aside by a
 * text toggle that leaves only its top strip in view.
 */
#include "DZ/DZUIResultLayer.h"

#include "DZ/DZImages.h"
#include "DZ/IDZUISceneCallback.h"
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
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using namespace cocos2d;

namespace {
const char* const kPanelFile = "Action/dz_sh/js_dezhousuoha.csb";
// Both name arrays are read with the same column index, so an entry moved in one must move in the
// other and must match the order of Column.
const char* const kListNames[DZUIResultLayer::COLUMNS] = {"ListView_nickname", "ListView_zhuang", "ListView_win",
                                                          "ListView_sheng", "ListView_rank"};
const char* const kTemplateNames[DZUIResultLayer::COLUMNS] = {"nickname1", "zhuang1", "win1", "sheng1", "rank1"};
const char* const kDealerImage = "Public/gy_jiesuan_xs_D.png";
const char* const kNoDealerImage = "Public/gy_nullflag.png";
const char* const kLoseImage = "Public/gy_jiesuan_xs_shibai.png";

// A table has five seats: a result never lists more rows.
constexpr size_t kMostRows = 5;
// Aside, this much of the panel's top stays above the window's bottom edge: its title and toggle.
constexpr float kAsideStrip = 70.0f;
const char* const kAsideText = "看牌";
const char* const kBackText = "结算";

// Gives null for a missing template, and the setters then skip that row. The copy is made visible
// whatever the template's own state.
ui::Widget* cloneRow(ui::Widget* model)
{
    if (!model)
        return nullptr;
    ui::Widget* row = model->clone();
    row->setVisible(true);
    return row;
}
} // namespace

DZUIResultLayer* DZUIResultLayer::create()
{
    auto* layer = new DZUIResultLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

DZUIResultLayer::~DZUIResultLayer()
{
    // The touch callbacks capture this layer, so the listener must be gone before the layer is.
    if (touchListener && _eventDispatcher)
        _eventDispatcher->removeEventListener(touchListener);
    for (ui::Widget* model : templates)
        if (model)
            model->release();
}

bool DZUIResultLayer::init()
{
    // The plain node's initialisation: the layer keeps an empty content size.
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    // Alpha 100 of 255 darkens the table but leaves it visible behind the panel.
    dim = LayerColor::create(Color4B(30, 30, 30, 100), win.width, win.height);
    addChild(dim);
    initUI();
    enableTouch();
    return true;
}

void DZUIResultLayer::initUI()
{
    const Size win = Director::getInstance()->getWinSize();
    panelRoot = CSLoader::createNode(kPanelFile);
    Node* content = CSLoader::createNode("DZResultNode.csb");
    frame = findNode(content, "ResultKuang");
    // The frame serves only as a measure: it is hidden, but its size becomes the panel's content
    // size, on which the toggle's place, the aside position and the drag area depend.
    if (frame)
        frame->setVisible(false);
    panelRoot->addChild(content);
    panelRoot->setPosition(Vec2(win.width / 2, win.height / 2));
    if (frame)
        panelRoot->setContentSize(frame->getContentSize());
    addChild(panelRoot);
    timeline = CSLoader::createTimeline(kPanelFile);
    timeline->addAnimationInfo("kaishi", 0, 50);
    timeline->addAnimationInfo("jieshu", 51, 65);
    panelRoot->runAction(timeline);
    // Read only after the content size has been set from the frame.
    const Size box = panelRoot->getContentSize();
    auto* toggle = ui::Text::create(kAsideText, "", 26);
    toggle->setColor(Color3B(255, 220, 120));
    // Counted from the panel's middle: a 600 by 400 frame gives (240, 166), which is 60 in from
    // the right edge and 34 below the top.
    toggle->setPosition(Vec2(box.width / 2 - 60, box.height / 2 - 34));
    toggle->setTouchEnabled(true);
    toggle->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
        // Acts on a completed tap only; began, moved and cancelled touches change nothing.
        if (type != ui::Widget::TouchEventType::ENDED)
            return;
        SoundPlayer::getInstance()->playEffect(DZ::kClickSound, false, 1.0f);
        setAside(!aside);
    });
    panelRoot->addChild(toggle, 10);
    asideToggle = toggle;
    for (int i = 0; i < COLUMNS; ++i) {
        lists[i] = findNodeAs<ui::ListView>(content, kListNames[i]);
        templates[i] = findNodeAs<ui::Widget>(lists[i], kTemplateNames[i]);
        // The template is itself found inside the list, so removeAllItems() would drop it; the
        // extra reference keeps it for cloning.
        if (templates[i])
            templates[i]->retain();
    }
}

void DZUIResultLayer::clearColumn(Column column)
{
    if (lists[column])
        lists[column]->removeAllItems();
}

void DZUIResultLayer::setPlayerIds(const std::vector<unsigned int>& ids)
{
    // Each setter clears its columns first, so calling it again replaces the rows instead of
    // adding to them.
    clearColumn(NICKNAME);
    // Entries after the fifth are ignored.
    for (size_t i = 0; i < ids.size() && i < kMostRows; ++i)
        if (ui::Widget* row = cloneRow(templates[NICKNAME])) {
            if (auto* text = dynamic_cast<ui::Text*>(row))
                text->setString(toString(ids[i]));
            lists[NICKNAME]->pushBackCustomItem(row);
        }
}

void DZUIResultLayer::setDealerFlags(const std::vector<bool>& flags)
{
    clearColumn(ZHUANG);
    for (size_t i = 0; i < flags.size() && i < kMostRows; ++i)
        if (ui::Widget* row = cloneRow(templates[ZHUANG])) {
            // Rows without the dealer get an image too, so row i stays level with row i of the
            // other lists.
            if (auto* image = dynamic_cast<ui::ImageView*>(row))
                image->loadTexture(flags[i] ? kDealerImage : kNoDealerImage, ui::Widget::TextureResType::PLIST);
            lists[ZHUANG]->pushBackCustomItem(row);
        }
}

void DZUIResultLayer::setAmounts(const std::vector<float>& amounts)
{
    for (Column column : {WIN, SHENG, RANK})
        clearColumn(column);
    // The rank is just the position in the vector: nothing is sorted here, so amounts must arrive
    // best first. The amounts 30, 0 and -30 get ranks 1, 2 and 3, and equal amounts still get
    // different ranks.
    int rank = 1;
    for (size_t i = 0; i < amounts.size() && i < kMostRows; ++i) {
        const float amount = amounts[i];
        if (ui::Widget* row = cloneRow(templates[WIN])) {
            if (auto* text = dynamic_cast<ui::Text*>(row))
                text->setString(amountText(amount));
            lists[WIN]->pushBackCustomItem(row);
        }
        if (ui::Widget* row = cloneRow(templates[SHENG])) {
            // Zero counts as a loss. A positive amount keeps the picture the template already has.
            if (amount <= 0)
                if (auto* image = dynamic_cast<ui::ImageView*>(row))
                    image->loadTexture(kLoseImage, ui::Widget::TextureResType::PLIST);
            lists[SHENG]->pushBackCustomItem(row);
        }
        if (ui::Widget* row = cloneRow(templates[RANK])) {
            if (auto* text = dynamic_cast<ui::Text*>(row))
                text->setString(toString(rank));
            lists[RANK]->pushBackCustomItem(row);
        }
        ++rank;
    }
}

// Gives the rows from top to bottom, a text row as its string and an image row as its texture
// name. Rows of another type are left out, so the result can be shorter than the list.
std::vector<std::string> DZUIResultLayer::columnTexts(Column column) const
{
    std::vector<std::string> texts;
    if (!lists[column])
        return texts;
    for (ui::Widget* row : lists[column]->getItems()) {
        if (auto* text = dynamic_cast<ui::Text*>(row))
            texts.push_back(text->getString());
        else if (auto* image = dynamic_cast<ui::ImageView*>(row))
            texts.push_back(image->getTextureName());
    }
    return texts;
}

void DZUIResultLayer::open()
{
    setVisible(true);
    timeline->play("kaishi", false);
    // The lists appear 0.8 s after the panel starts to open, through onOpenEnd().
    runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([this] { onOpenEnd(); }), nullptr));
}

void DZUIResultLayer::onOpenEnd() { setListsVisible(true); }

void DZUIResultLayer::close()
{
    timeline->play("jieshu", false);
    // The lists vanish at once while the panel still plays its closing part; 0.3 s later
    // onCloseEnd() empties and hides the whole layer.
    setListsVisible(false);
    runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] { onCloseEnd(); }), nullptr));
}

void DZUIResultLayer::onCloseEnd() { reset(); }

Vec2 DZUIResultLayer::centre() const
{
    const Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width / 2, win.height / 2);
}

void DZUIResultLayer::setAside(bool toAside)
{
    aside = toAside;
    const float half = panelRoot->getContentSize().height / 2;
    // The panel is centred on its position, so its top lies half a height above it. At a height of
    // 400, y is 70 - 200 = -130 and the top edge stands at 70. Coming back uses the window's
    // centre, which also drops any offset from dragging.
    panelRoot->setPosition(aside ? Vec2(centre().x, kAsideStrip - half) : centre());
    // Without the dimming the table is clearly seen while the panel is aside.
    if (dim)
        dim->setVisible(!aside);
    if (auto* text = dynamic_cast<ui::Text*>(asideToggle))
        text->setString(aside ? kBackText : kAsideText);
}

void DZUIResultLayer::reset()
{
    // Cancels this layer's waiting callbacks, so an onOpenEnd() still pending cannot show the
    // lists after the reset. The timeline runs on panelRoot and is not touched by this.
    stopAllActions();
    for (ui::ListView* list : lists)
        if (list)
            list->removeAllItems();
    // Puts the panel, the dimming and the toggle's text back, so the next open() starts from the
    // centre.
    setAside(false);
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
    setListsVisible(false);
    setVisible(false);
}

void DZUIResultLayer::setListsVisible(bool visible)
{
    for (ui::ListView* list : lists)
        if (list)
            list->setVisible(visible);
}

void DZUIResultLayer::enableTouch()
{
    // Removes the earlier listener first; with two of them each movement would be applied twice.
    if (touchListener)
        getEventDispatcher()->removeEventListener(touchListener);
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](Touch* touch, Event*) {
        // The rectangle is worked out anew for each touch, as the panel may have moved. Move and
        // end events follow only when this returns true.
        return drag.begin(touch->getLocation(),
                          PanelDrag::centredRect(panelRoot));
    };
    touchListener->onTouchMoved = [this](Touch* touch, Event*) {
        // The result of drag.move() is added to the present position, so it is a step and not a
        // place.
        panelRoot->setPosition(panelRoot->getPosition() + drag.move(touch->getLocation()));
    };
    touchListener->onTouchEnded = [this](Touch*, Event*) { drag.end(); };
    // Bound to panelRoot, the listener takes its turn by drawing order, so widgets drawn in front
    // of the panel, such as the toggle, are asked first.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, panelRoot);
}

void DZUIResultLayer::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    SoundPlayer::getInstance()->playEffect(DZ::kClickSound, false, 1.0f);
    auto* node = dynamic_cast<Node*>(sender);
    // Only a sender tagged 1600 continues, and only while a callback is set; any other sender just
    // makes the click sound.
    if (node && node->getTag() == 1600 && callback) {
        callback->onContinue();
        log("TAG_PANEL_RESULT_BUTTON_CONTINUE clicked");
    }
}
