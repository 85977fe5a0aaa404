/*
 * Supplies scene parts that the card tables attach to a parent node of their choice, plus the room
 * title text and the exit to the hall. The helpers keep no state between calls; the nodes they
 * return belong to the parent they were added to.
 */
#include "common/CardTable/CardTableScene.h"

#include "GameHall/LoadingScene.h"
#include "base/Director.h"
#include "common/CocosNet/CCSocketServer.h"
#include "common/NodeHelpers.h"
#include "common/PublicUI/UINotice.h"
#include "common/ServerValues.h"
#include "common/SoundPlayer.h"
#include "editor/ActionTimeline.h"
#include "editor/CSLoader.h"
#include "ui/Button.h"

#include <cmath>

using namespace cocos2d;

namespace cardtable {

namespace {
constexpr size_t kTitleNameBytes = 96;
const char* const kWaitingFile = "Action/public/ts_fenzuzhong.csb";
} // namespace

Node* addWaitingAnimation(Node* parent)
{
    const Size win = Director::getInstance()->getWinSize();
    Node* node = CSLoader::createNode(kWaitingFile);
    node->setPosition(Vec2(win.width / 2, win.height / 2));
    auto* timeline = CSLoader::createTimeline(kWaitingFile);
    timeline->addAnimationInfo("kaishi", 0, 70);
    node->runAction(timeline);
    timeline->play("kaishi", true);
    parent->addChild(node);
    return node;
}

UINotice* addNoticeStrip(Node* parent)
{
    UINotice* notice = UINotice::create();
    notice->setPosition(Vec2(270, 600));
    parent->addChild(notice);
    return notice;
}

ui::Button* addGroupButton(Node* layoutRoot, Node* parent, int tag, const ui::Widget::ccWidgetTouchCallback& onTouch)
{
    ui::Button* button = nullptr;
    if (auto* layoutButton = dynamic_cast<ui::Button*>(findNode(layoutRoot, "Button_group"))) {
        // The clone can live under another parent than the layout while keeping the look and tag
        // set in the editor.
        button = dynamic_cast<ui::Button*>(layoutButton->clone());
        layoutButton->setVisible(false);
    }
    // Reached when the layout has no such button or the clone is not a button; only then is the
    // tag argument used.
    if (!button) {
        button = ui::Button::create();
        button->setTag(tag);
    }
    button->addTouchEventListener(onTouch);
    parent->addChild(button, 2);
    return button;
}

std::string roomTitle(const std::string& name, float rakeRate)
{
    // Rounding matters because 0.29 as a float times 100 is slightly below 29 and would be cut to
    // 28. An infinite or NaN rate shows as 0.
    const double percent = std::isfinite(rakeRate) ? std::round(static_cast<double>(rakeRate) * 100.0) : 0.0;
    return formatText("%s(%s:%d%%)", cutUtf8(validUtf8(name), kTitleNameBytes).c_str(), "抽水",
                      serverInt(percent, "rake percent"));
}

void returnToHall()
{
    // Sounds and connection are shut down before the scene is replaced, so neither carries on from
    // the table into the hall.
    SoundPlayer::getInstance()->stopAll();
    CCSocketServer::getInstance()->close();
    Director::getInstance()->replaceScene(LoadingScene::createScene(0));
}

} // namespace cardtable
