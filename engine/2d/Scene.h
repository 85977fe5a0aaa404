#pragma once

#include "2d/Node.h"

namespace cocos2d {

// The root of a running node tree. Its content size is the window (design) size and its position
// refers to its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);

    bool init() override;
    virtual bool initWithSize(const Size& size);
    Scene* getScene() const override { return const_cast<Scene*>(this); }
    // Called by the Director once per frame for the running scene, after the actions; a scene with
    // a physics world steps it here.
    virtual void stepPhysics(float dt) { (void)dt; }

protected:
    Scene();

public:
    ~Scene() override;

protected:
};

} // namespace cocos2d
