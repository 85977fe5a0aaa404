#pragma once
// A shot: a sprite that flies straight at 300 points per second and bounces off the four edges
// of the window, and the layer that holds every seat's bullets and their nets.
#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

namespace cocos2d {
class Animation;
}

class FISHBullet : public cocos2d::Sprite {
public:
    static constexpr int kTag = 1000;
    static constexpr float kSpeed = 300.0f;
    // The time to a wall the bullet does not move towards.
    static constexpr float kNoWallTime = 10000.0f;

    // One leg of the flight: how long it lasts and which wall ends it (1 left or right, 0 top or
    // bottom).
    struct Leg {
        float time;
        int nextWall;
    };
    static Leg planLeg(const cocos2d::Vec2& position, float horizontalSpeed, float verticalSpeed,
                       const cocos2d::Size& window);
    // The heading after a bounce off the given wall, from the heading c in (0, 360].
    static float reflectedHeading(float c, int wall);

    static FISHBullet* create(int level, int seat, float angle, const cocos2d::Vec2& start);
    using Sprite::init;
    virtual bool init(int level, int seat, float angle, const cocos2d::Vec2& start);

    virtual int getLevel() const { return level; }
    virtual void setLevel(int value) { level = value; }
    virtual int getSeat() const { return seat; }
    virtual void setSeat(int value) { seat = value; }
    virtual cocos2d::Vec2 getStartPosition() const { return startPosition; }
    virtual void setStartPosition(const cocos2d::Vec2& value) { startPosition = value; }
    virtual float getAngle() const { return angle; }
    virtual void setAngle(float value) { angle = value; }
    virtual bool isHit() const { return hit; }
    virtual void setHit(bool value) { hit = value; }

    float getHorizontalSpeed() const { return horizontalSpeed; }
    float getVerticalSpeed() const { return verticalSpeed; }
    int getNextWall() const { return static_cast<int>(nextWall); }

    static const char* imageForSeat(int seat);

private:
    void initPhysicsBody();
    void startLeg();
    void bounce();
    void reflect(int wall);

    int level = 1;
    int seat = 0;
    cocos2d::Vec2 startPosition;
    float angle = 0.0f;
    bool hit = false;
    float verticalSpeed = 0.0f;
    float horizontalSpeed = 0.0f;
    float nextWall = 0.0f;
};

class FISHBulletLayer : public cocos2d::Layer {
public:
    static FISHBulletLayer* create();
    bool init() override;
    ~FISHBulletLayer() override;

    FISHBullet* addBullet(int level, int seat, float angle, const cocos2d::Vec2& start);
    bool hitBullet(FISHBullet* bullet);
    void showNet(const cocos2d::Vec2& position);
    // The net's 13-frame animation, made at the first net and kept by the layer.
    cocos2d::Animation* netAnimationOnce();

private:
    cocos2d::Animation* netAnimation = nullptr;
};
