#pragma once
// One fish: a sprite of its kind with an id, a looping swim animation, a body shaped to its kind's
// outline and a path that carries it from off screen across the sea and out again.
#include "2d/Sprite.h"
#include "math/Vec2.h"

#include <functional>

namespace cocos2d {
class FiniteTimeAction;
class PhysicsBody;
} // namespace cocos2d

class FISHFishes : public cocos2d::Sprite {
public:
    static constexpr int kTag = 2000;
    // The paths a fish may take.
    enum Path { WAYPOINT_PATH = 1, CROSSING_PATH = 2, CORNER_CURVE_PATH = 3, RANDOM_CURVE_PATH = 4 };

    static FISHFishes* create(int kind, int id);
    using Sprite::init;
    virtual bool init(int kind, int id);

    virtual int getHitPending() const { return hitPending; }
    virtual void setHitPending(int value) { hitPending = value; }
    virtual int getKind() const { return kind; }
    virtual void setKind(int value) { kind = value; }
    virtual int getId() const { return id; }
    virtual void setId(int value) { id = value; }
    virtual int getRemoved() const { return removed; }
    virtual void setRemoved(int value) { removed = value; }

    // Called with the fish when its path ends (the fishes layer removes it); without one the fish
    // removes itself.
    void setRemovalCallback(std::function<void(FISHFishes*)> callback) { removalCallback = std::move(callback); }

    // Draws which path the fish takes (by kind) and starts it.
    void choosePath();
    static int drawPath(int kind);
    void runPath(int path);
    void runWaypointPath();
    void runCrossingPath();
    void runCornerCurvePath();
    void runRandomCurvePath();

    static float angleBetween(const cocos2d::Vec2& from, const cocos2d::Vec2& to);
    static cocos2d::Vec2 randomEdgePoint(int side);
    static cocos2d::Vec2 randomOffscreenPoint();
    static cocos2d::Vec2 randomCornerPoint(int corner);
    static cocos2d::Vec2 randomInnerPoint();

    cocos2d::PhysicsBody* getBody() const { return body; }
    // Drawn where the player can see it: shown and not wholly transparent (a formation's fish
    // fade in from opacity 0).
    bool isSeen() const { return isVisible() && getOpacity() > 0; }

private:
    void setup();
    void initPhysicsBody();
    void startSwimAnimation();
    cocos2d::FiniteTimeAction* removalAction();
    void pathEnded();

    int hitPending = 0;
    int kind = 0;
    int id = 0;
    int removed = 0;
    cocos2d::PhysicsBody* body = nullptr;
    std::function<void(FISHFishes*)> removalCallback;
};
