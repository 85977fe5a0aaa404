#pragma once
// The panel that tells how a Benz round ended: the emblem, its rate, the cup and the amount, over
// a turning glow and a shade that keeps touches off the board.
#include "2d/Layer.h"
#include "ui/Widget.h"

class UIShadeLayer;

namespace cocos2d {
class Sprite;
namespace ui {
class Layout;
class TextAtlas;
} // namespace ui
} // namespace cocos2d

namespace Benz {

class BenzGameScene;

class BenzResultLayer : public cocos2d::Layer {
public:
    static BenzResultLayer* create();

    void setScene(BenzGameScene* owner) { scene = owner; }
    void setShown(bool shown);
    void setResult(int result, float win);
    void setIcons(bool visible, int result);
    void setAmount(float win);
    void showResult();
    void hideResult();

    cocos2d::Sprite* getIcon() const { return icon; }
    cocos2d::Sprite* getRate() const { return rate; }
    cocos2d::Sprite* getCup() const { return cup; }
    cocos2d::ui::TextAtlas* getAmount() const { return amount; }
    cocos2d::Node* getCloseButton() const { return closeButton; }
    UIShadeLayer* getShade() const { return shade; }

private:
    bool initLayer();
    void onCloseClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::Node* root = nullptr;
    cocos2d::ui::Layout* panel = nullptr;
    cocos2d::Node* iconGroup = nullptr;
    cocos2d::ui::TextAtlas* amount = nullptr;
    cocos2d::Sprite* icon = nullptr;
    cocos2d::Sprite* rate = nullptr;
    cocos2d::Sprite* glow = nullptr;
    cocos2d::Sprite* cup = nullptr;
    cocos2d::Node* closeButton = nullptr;
    BenzGameScene* scene = nullptr;
    UIShadeLayer* shade = nullptr;
};

} // namespace Benz
