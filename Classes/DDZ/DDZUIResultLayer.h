/*
 * Declares the settlement panel, which is made by create, filled through the setters and revealed
 * by playShowAnimation. The list setters each fill one column, so the same index must stand for
 * the same player in all of them. The layer reports back only through its delegate, when Continue
 * is clicked.
 */
#pragma once
#include "common/GameUI/PanelDrag.h"

#include "2d/Layer.h"
#include "math/Vec2.h"
#include "ui/Widget.h"

#include <vector>

namespace cocos2d {
class EventListenerTouchOneByOne;
namespace ui {
class Button;
class ListView;
class Text;
} // namespace ui
} // namespace cocos2d
namespace cocostudio {
namespace timeline {
class ActionTimeline;
}
} // namespace cocostudio

class DDZGameDelegate;

// The settlement of a hand: per player landlord mark, number, win or loss, doubled and coins,
// and the hand's figures. Continue asks for the next hand and closes the layer.
class DDZUIResultLayer : public cocos2d::Layer {
public:
    static DDZUIResultLayer* create(DDZGameDelegate* delegate);
    // Builds the whole layout at once, so the setters can be used as soon as create returns.
    virtual bool init(DDZGameDelegate* gameDelegate);
    ~DDZUIResultLayer() override;

    void loadResultLayout();
    void playShowAnimation();
    void playHideAnimation();
    void setContentVisible(bool shown);
    void setLandlordMarks(const std::vector<bool>& flags);
    void setNicknameNumbers(const std::vector<int>& numbers);
    void setWinMarks(const std::vector<bool>& flags);
    void setDoubleMarks(const std::vector<bool>& flags);
    void setCoinResults(const std::vector<float>& amounts);
    void setDizhu(int value);
    void setJiaofen(int value);
    void setZhadan(int value);
    void setHuojian(int value);
    void setChuntian(int value);
    void setFanchun(int value);
    void setZongbeishu(int value);
    // The delegate is not owned and may be null, in which case Continue just closes the layer.
    void setDelegateOfResult(DDZGameDelegate* gameDelegate) { delegate = gameDelegate; }
    void onContinue(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;

    cocos2d::ui::Button* getContinueButton() const { return continueCopy; }
    cocos2d::Node* getAnimationNode() const { return animationNode; }
    cocos2d::ui::ListView* getList(int which) const;   // 0 landlord, 1 name, 2 win, 3 double, 4 coin

private:
    DDZUIResultLayer() = default;
    using cocos2d::Layer::init;
    void setFigure(int which, int value);

    // The node tree owns these widgets, and a pointer stays null if the layout has no such node.
    cocos2d::Node* resultNode = nullptr;
    cocos2d::Node* animationNode = nullptr;
    // The layout's own button is kept hidden and disabled; players click continueCopy.
    cocos2d::ui::Button* continueButton = nullptr;
    cocos2d::ui::Button* continueCopy = nullptr;
    cocos2d::ui::ListView* lists[5] = {};
    // Retained by the layer, unlike the other widgets, because refilling a list removes its
    // template.
    cocos2d::ui::Widget* templates[4] = {};
    cocos2d::ui::Text* figures[7] = {};
    DDZGameDelegate* delegate = nullptr;
    // Both listeners are set only while the layer is in a running scene.
    cocos2d::EventListenerTouchOneByOne* swallowListener = nullptr;
    cocos2d::EventListenerTouchOneByOne* dragListener = nullptr;
    PanelDrag drag;
    cocostudio::timeline::ActionTimeline* timeline = nullptr;
};
