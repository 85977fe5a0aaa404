#pragma once
// The deal's flying card backs: each shows at the start position after its delay, makes its
// dealing sound and flies to its target, then goes away. Reports nothing.
#include "2d/Layer.h"

#include <vector>

class DZUIOutCardLayer : public cocos2d::Layer {
public:
    static DZUIOutCardLayer* create();
    bool init() override;
    virtual cocos2d::Vec2 getStartPosition() const { return startPosition; }
    virtual void setStartPosition(const cocos2d::Vec2& point) { startPosition = point; }

    void clearTargets() { targets.clear(); }
    // Every card back still waiting or flying goes at once.
    void cancelFlights() { removeAllChildren(); }
    void addTarget(const cocos2d::Vec2& point) { targets.push_back(point); }
    size_t getTargetCount() const { return targets.size(); }
    // The target at `index` in the order of adding; false for an index past the targets.
    bool getTarget(size_t index, cocos2d::Vec2& target) const;
    // A card back to `target` after `delay` + 0.12 s, flying 0.2 s.
    void flyCard(const cocos2d::Vec2& target, float delay);
    // Flies to target `index`; an index past the targets flies nothing (false).
    bool flyToTarget(size_t index, float delay);

private:
    DZUIOutCardLayer() = default;
    void onFlyStart(cocos2d::Node* node);
    void onRemoveSender(cocos2d::Node* node);

    cocos2d::Vec2 startPosition;
    std::vector<cocos2d::Vec2> targets;
};
