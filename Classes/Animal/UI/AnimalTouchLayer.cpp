/*
 * Runs the board's betting areas, the touch-blocking mask and the wandering butterfly. For the
 * areas, initUI finds the layout's nodes, tags each button with its area number and builds one
 * hover outline per area; a finished touch then passes the tag to the board's placeBet, while
 * mouse moves reach hoverAt. The mouse listener lives only between onEnter and onExit. The mask
 * blocks touches by claiming them while it is active, and the butterfly keeps itself going by
 * starting a new flight at the end of the last.
 */
#include "Animal/UI/AnimalTouchLayer.h"

#include "Animal/AnimalGameLayer.h"
#include "Animal/AnimalTables.h"
#include "2d/Sprite.h"
#include "actions/Actions.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"
#include "base/EventMouse.h"
#include "base/Random.h"
#include "common/GameUI/FrameAnimation.h"
#include "common/NodeHelpers.h"
#include "common/ServerValues.h"
#include "common/ToString.h"
#include "common/Wheel/PixelHit.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"
#include "ui/TextAtlas.h"

#include <algorithm>

using namespace cocos2d;

namespace Animal {

namespace {
// Layout nodes carry a two-digit area number: "Button_item" with area 3 gives "Button_item03".
std::string areaName(const char* prefix, int area) { return formatCut(64, "%s%02d", prefix, area); }
} // namespace

AnimalTouchLayer* AnimalTouchLayer::create(AnimalGameLayer* board)
{
    auto* layer = new AnimalTouchLayer();
    if (layer->Layer::init() && layer->initUI(board)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool AnimalTouchLayer::initUI(AnimalGameLayer* owner)
{
    board = owner;
    root = CSLoader::createNode("AnimalTouchNode.csb");
    addChild(root);
    buttonNode = findNode(root, "Node_button");
    textNode = findNode(root, "Node_text");
    frameNode = findNode(root, "Node_frame");
    maskNode = findNode(root, "Node_mask");
    outlines.clear();
    for (int area = 1; area <= kAreas; ++area) {
        if (ui::Button* button = areaButton(area)) {
            // The tag is the only thing that tells onAreaTouched which area was pressed, since the
            // buttons share one handler.
            button->setTag(area);
            button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { onAreaTouched(sender, type); });
        }
        Sprite* shape = Sprite::create(ANIMAL_HOVER_IMAGES[area]);
        if (shape) {
            // Without its picture the outline is an opaque stand-in: it takes the size of the
            // area's frame, a little larger than the area's button, and the layout draws the
            // outlines under the buttons, so it lights as a rim round the button instead of a box
            // over the area's name and bet.
            if (shape->isPlaceholder())
                if (Sprite* frame = areaFrame(area))
                    shape->setContentSize(frame->getContentSize());
            shape->setVisible(false);
            if (Node* anchor = findNode(maskNode, areaName("Sprite_animal", area)))
                shape->setPosition(anchor->getPosition());
            if (maskNode)
                maskNode->addChild(shape);
        }
        // Pushed even when null, so that area n stays at index n - 1, which is where outline()
        // looks for it.
        outlines.push_back(shape);
    }
    resetAreas();
    return true;
}

ui::Button* AnimalTouchLayer::areaButton(int area) const
{
    return dynamic_cast<ui::Button*>(findNode(buttonNode, areaName("Button_item", area)));
}

ui::TextAtlas* AnimalTouchLayer::areaLabel(int area) const
{
    return dynamic_cast<ui::TextAtlas*>(findNode(textNode, areaName("AtlasLabel_text", area)));
}

Sprite* AnimalTouchLayer::areaFrame(int area) const
{
    return dynamic_cast<Sprite*>(findNode(frameNode, areaName("Sprite_frame", area)));
}

Sprite* AnimalTouchLayer::outline(int area) const
{
    // Area 1 reads index 0; area 0 or 12 gives null.
    return area >= 1 && area <= static_cast<int>(outlines.size()) ? outlines[static_cast<size_t>(area - 1)] : nullptr;
}

// Hides the frames and sets the bet labels to 0 for all areas, but enables only buttons 10 and 11;
// the state of buttons 1 to 9 is left as it was.
void AnimalTouchLayer::resetAreas()
{
    for (int area = 1; area <= kAreas; ++area) {
        setAreaFrameVisible(area, false);
        setAreaBet(area, 0);
    }
    enableGroupButtons();
}

void AnimalTouchLayer::setAreaBet(int area, float amount)
{
    if (ui::TextAtlas* label = areaLabel(area))
        label->setString(amountText(static_cast<double>(amount)));
}

void AnimalTouchLayer::setAreaFrameVisible(int area, bool visible)
{
    if (Sprite* frame = areaFrame(area))
        frame->setVisible(visible);
}

void AnimalTouchLayer::blinkAreaFrame(int area)
{
    Sprite* frame = areaFrame(area);
    if (!frame)
        return;
    frame->setVisible(true);
    // Drops a blink still running, so a second call starts afresh instead of two sequences
    // switching the same frame.
    frame->stopAllActions();
    auto* once = Sequence::create(Show::create(), DelayTime::create(0.4f), Hide::create(), DelayTime::create(0.4f));
    // Each pass takes 0.4 + 0.4 seconds, so four passes last 3.2 seconds and leave the frame
    // hidden.
    frame->runAction(Repeat::create(once, 4));
}

void AnimalTouchLayer::setAreaButtonEnabled(int area, bool enabled)
{
    if (ui::Button* button = areaButton(area))
        button->setEnabled(enabled);
}

void AnimalTouchLayer::enableGroupButtons()
{
    setAreaButtonEnabled(10, true);
    setAreaButtonEnabled(11, true);
}

// Tests each outline on its own and sets its visibility either way, so moving off an area also
// clears its outline.
void AnimalTouchLayer::hoverAt(const Vec2& point)
{
    for (Sprite* shape : outlines) {
        if (!shape)
            continue;
        // An outline's position is in its parent's space, so the point is converted to that space
        // before the pixel test.
        Node* parent = shape->getParent();
        shape->setVisible(wheel::isPixelHit(shape, parent ? parent->convertToNodeSpace(point) : point));
    }
}

void AnimalTouchLayer::onEnter()
{
    Layer::onEnter();
    // Created anew on each entry, because onExit removes it; without that pairing the layer would
    // gather listeners.
    mouseListener = EventListenerMouse::create();
    mouseListener->onMouseMove = [this](EventMouse* event) {
        if (event)
            hoverAt(Vec2(event->getCursorX(), event->getCursorY()));
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(mouseListener, this);
}

void AnimalTouchLayer::onExit()
{
    if (mouseListener)
        _eventDispatcher->removeEventListener(mouseListener);
    // The pointer does not keep the listener alive, so it is cleared once the dispatcher has let
    // go of it.
    mouseListener = nullptr;
    Layer::onExit();
}

void AnimalTouchLayer::onAreaTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* button = dynamic_cast<Node*>(sender);
    if (type == ui::Widget::TouchEventType::ENDED && button && board)
        board->placeBet(button->getTag());
}

AnimalMaskLayer* AnimalMaskLayer::create(int kind)
{
    auto* layer = new AnimalMaskLayer();
    if (layer->Layer::init()) {
        layer->kind = kind;
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Adds a listener when switched on and removes this layer's listeners when switched off.
void AnimalMaskLayer::setActive(bool on)
{
    // One listener while active, however often a round asks for the mask.
    if (on == active)
        return;
    if (on) {
        auto* listener = EventListenerTouchOneByOne::create();
        // Swallowing works only together with onTouchBegan returning true: the touch is claimed
        // here and goes no further to listeners behind this one.
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    } else {
        _eventDispatcher->removeEventListenersForTarget(this);
    }
    active = on;
}

bool AnimalMaskLayer::onTouchBegan(Touch*, Event*)
{
    return true;
}

AnimalButterfly* AnimalButterfly::create()
{
    return createInitialised<AnimalButterfly>();
}

// Fails when the first wing picture is missing, since the other methods use the sprite without a
// check. A missing animation is tolerated: the butterfly then flies with still wings.
bool AnimalButterfly::init()
{
    if (!Node::init())
        return false;
    sprite = Sprite::createWithSpriteFrameName("Animal/feiqin_xs_hudie_01.png");
    if (!sprite)
        return false;
    // Four wing beats of 0.25 seconds, for ever.
    if (Animation* wings = createFrameAnimation("Animal/feiqin_xs_hudie_%02d.png", 1, 4, false, 1.0f, -1))
        sprite->runAction(RepeatForever::create(Animate::create(wings)));
    addChild(sprite);
    return true;
}

// The order is min x, max x, max y, min y, so the y pair runs the other way from the x pair. Call
// it before start(); until then the rectangle is the single point (0, 0).
void AnimalButterfly::setArea(float minXValue, float maxXValue, float maxYValue, float minYValue)
{
    minX = minXValue;
    maxX = maxXValue;
    maxY = maxYValue;
    minY = minYValue;
}

void AnimalButterfly::start()
{
    sprite->setPosition(randomPoint());
    flyToNext();
}

void AnimalButterfly::shrink()
{
    sprite->setScale(0.8f);
}

Vec2 AnimalButterfly::randomPoint() const
{
    // x is drawn first, then y (argument order is unspecified).
    const float x = minX == maxX ? minX : random(minX, maxX);
    // Equal bounds skip the draw and give that fixed value; otherwise the minimum must be below
    // the maximum.
    const float y = minY == maxY ? minY : random(minY, maxY);
    return Vec2(x, y);
}

// Picks a point, flies there and calls itself again on arrival. A 180-unit flight takes 180 / 20 =
// 9 seconds; a 10-unit hop would take 0.5 but is stretched to 1.
void AnimalButterfly::flyToNext()
{
    Vec2 from = sprite->getPosition();
    Vec2 to = randomPoint();
    float distance = from.distance(to);
    // The first point counts as draw 1, so at most 15 more follow. The limit ends the loop in a
    // rectangle where no point is 90 units away.
    for (int draws = 1; distance < kNearest && draws < kMostDraws; ++draws) {
        to = randomPoint();
        distance = from.distance(to);
    }
    sprite->setFlippedX(from.x > to.x);
    // A rectangle too small for a far point: the butterfly rests a second between short hops, so
    // a flight never ends in the frame it starts.
    float seconds = std::max(distance / kSpeed, distance < kNearest ? 1.0f : 0.0f);
    // The next flight starts from an action callback after the move, so the calls do not nest
    // however long this goes on.
    sprite->runAction(Sequence::create(MoveTo::create(seconds, to), CallFunc::create([this] { flyToNext(); })));
}

} // namespace Animal
