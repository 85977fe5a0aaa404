#pragma once

#include "2d/Layer.h"

namespace cocos2d {
class Scene;
}

// A test scene that no screen reaches: it plays the hold'em result animation in the middle of the
// window and has a close item at the bottom right that ends the program.
class HelloWorld : public cocos2d::Layer {
public:
    static constexpr int kFishTag = 2000;

    static cocos2d::Scene* createScene();
    CREATE_FUNC(HelloWorld);

    bool init() override;
    void menuCloseCallback(cocos2d::Ref* sender);
    // Adds a fish of the kind (id 0, tag 2000); the fish keeps its body harmlessly in a plain scene.
    void addFish(int kind);

protected:
    HelloWorld() = default;
};
