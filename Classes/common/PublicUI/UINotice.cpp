/*
 * Scrolls one line of text through a clipped strip. init builds the text and the clip and must
 * come first; show puts the text past the right edge and schedules scrollStep, which moves it
 * every frame and calls stop after the last pass.
 */
#include "common/PublicUI/UINotice.h"

#include "2d/ClippingNode.h"
#include "2d/DrawNode.h"
#include "ui/Text.h"

#include <algorithm>

using namespace cocos2d;

bool UINotice::init()
{
    if (!Node::init())
        return false;
    noticeText = ui::Text::create("", "Fnt/chaoyuan.ttf", 18);
    noticeText->setAnchorPoint(Vec2(0, 0));
    noticeText->setPosition(Vec2(0, 0));
    noticeText->setVisible(false);
    stripSize = Size(600, 30);

    stencil = DrawNode::create(2);
    drawStencil();
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(Vec2(25, 0));
    clip->setAnchorPoint(Vec2(0, 0));
    addChild(clip);
    clip->addChild(noticeText);
    return true;
}

void UINotice::drawStencil()
{
    stencil->clear();
    // The clip node stands at x 25, so 25 to 550 here is 50 to 575 in the notice for a width of
    // 600.
    const Vec2 corners[4] = {Vec2(25, 0), Vec2(stripSize.width - 50, 0), Vec2(stripSize.width - 50, stripSize.height),
                             Vec2(25, stripSize.height)};
    const Color4F white(1, 1, 1, 1);
    stencil->drawPolygon(corners, 4, white, 2, white);
}

void UINotice::setStripWidth(float width)
{
    // Below 75 the right corners would pass the left ones; 100 leaves a window 25 wide.
    stripSize.width = std::max(width, 100.0f);
    drawStencil();
}

void UINotice::show(const std::string& text, int times)
{
    stop();
    remainingPasses = times;
    noticeText->setVisible(true);
    noticeText->setPositionX(stripSize.width + 100);
    std::string oneLine = text;
    oneLine.erase(std::remove(oneLine.begin(), oneLine.end(), '\n'), oneLine.end());
    noticeText->setString(oneLine);
    schedule(CC_SCHEDULE_SELECTOR(UINotice::scrollStep));
}

void UINotice::stop()
{
    if (noticeText)
        noticeText->setVisible(false);
    unschedule(CC_SCHEDULE_SELECTOR(UINotice::scrollStep));
}

void UINotice::scrollStep(float)
{
    // The speed is one unit a frame whatever the frame time.
    if (noticeText->getPositionX() < -(noticeText->getContentSize().width + 100)) {
        // A text 200 wide starts at 700 and ends its pass once x is below -300. The count drops
        // only then, which is why 0 passes still shows one.
        noticeText->setPositionX(stripSize.width + 100);
        if (--remainingPasses <= 0)
            stop();
        return;
    }
    noticeText->setPositionX(noticeText->getPositionX() - 1);
}

UINotice::~UINotice() { stop(); }
