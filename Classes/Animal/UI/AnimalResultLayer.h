#pragma once
// The panel that tells how an Animal round ended: the animal, its rate, bird or beast, and the
// player's win or loss with its cup.
#include "2d/Layer.h"
#include "ui/Widget.h"

namespace cocos2d {
class LayerColor;
class Sprite;
namespace ui {
class Layout;
class TextBMFont;
} // namespace ui
} // namespace cocos2d

namespace Animal {

class AnimalGameScene;

class AnimalResultLayer : public cocos2d::Layer {
public:
    static AnimalResultLayer* create(AnimalGameScene* scene);

    void showResult(int result, float win);
    void hideResult();
    bool isShown() const { return shown; }

    cocos2d::Sprite* getIcon() const { return icon; }
    cocos2d::Sprite* getRate() const { return rate; }
    cocos2d::Sprite* getKind() const { return kind; }
    cocos2d::Sprite* getCup() const { return cup; }
    cocos2d::ui::TextBMFont* getAmount() const { return amount; }
    cocos2d::Node* getExitButton() const { return exitButton; }

private:
    bool initLayer(AnimalGameScene* owner);
    void showKind(int result);
    void onExitClicked(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::Node* root = nullptr;
    cocos2d::ui::Layout* panel = nullptr;
    cocos2d::Node* iconGroup = nullptr;
    cocos2d::ui::TextBMFont* amount = nullptr;
    cocos2d::Sprite* icon = nullptr;
    cocos2d::Sprite* rate = nullptr;
    cocos2d::Sprite* kind = nullptr;
    cocos2d::Sprite* cup = nullptr;
    cocos2d::Node* exitButton = nullptr;
    AnimalGameScene* scene = nullptr;
    cocos2d::LayerColor* dim = nullptr;
    bool shown = false;
};

} // namespace Animal
