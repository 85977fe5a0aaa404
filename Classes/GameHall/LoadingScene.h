#pragma once

#include "2d/Layer.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class Label;
class Scene;
class Texture2D;
} // namespace cocos2d

// The scene switcher: drops the textures of the scene left behind, loads the target's sprite
// sheets in the background while it shows a percentage, then hands over to the target's scene.
// Targets: 0 the hall, 1 to 14 the games by type, 1000 the login screen.
class LoadingScene : public cocos2d::Layer {
public:
    // The switcher for `target`; an unknown target gives the switcher of the hall.
    static cocos2d::Scene* createScene(int target);
    static LoadingScene* create(int target);

    bool initWithTarget(int target);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    ~LoadingScene() override;

    int getTarget() const { return target; }
    int getShown() const { return shown; }

private:
    LoadingScene() = default;
    void initUI();
    void loadResources();
    void onTextureLoaded(cocos2d::Texture2D* texture);
    void gotoTarget();

    cocos2d::Label* loadingLabel = nullptr;
    cocos2d::Label* percentLabel = nullptr;
    int total = 0;
    int loaded = 0;
    int shown = 0;
    int target = 0;
    const std::vector<std::string>* sheets = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
