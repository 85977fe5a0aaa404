#pragma once

#include "2d/Layer.h"
#include "ui/Widget.h"

namespace cocos2d {
class EventListener;
}

class DDZGameDelegate;

// Shown while the server plays for the own seat; its one button asks to play again oneself.
class DDZAutoNode : public cocos2d::Layer {
public:
    static DDZAutoNode* create(cocos2d::Node* scene, DDZGameDelegate* delegate);
    virtual bool init(cocos2d::Node* scene, DDZGameDelegate* delegate);
    void loadAutoLayout();
    void onCancelAuto(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

private:
    DDZAutoNode() = default;
    using cocos2d::Layer::init;

    cocos2d::Node* scene = nullptr;
    DDZGameDelegate* delegate = nullptr;
    cocos2d::Node* root = nullptr;
    cocos2d::Node* panel = nullptr;
};

// A full-window shade with a corner button that blocks every touch below it. Offered; the table
// shows DDZAutoNode instead.
class DDZCancelAuto : public cocos2d::Layer {
public:
    static DDZCancelAuto* create(cocos2d::Node* owner);
    virtual bool init(cocos2d::Node* ownerNode);
    ~DDZCancelAuto() override;

private:
    DDZCancelAuto();
    using cocos2d::Layer::init;

    cocos2d::EventListener* listener = nullptr;
    cocos2d::Node* owner = nullptr;
};
