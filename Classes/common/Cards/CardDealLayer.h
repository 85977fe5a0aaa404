#pragma once
// The deal of a card table: from one start point a card back flies to each queued card sprite in
// turn, with a sound, the real card appears where it lands and every landing is reported with the
// custom event "CUSTOM_EVENT_OUTCARD_END".  Tables differ only in the times and the sound.
#include "2d/Layer.h"
#include "base/Vector.h"
#include "math/Vec2.h"

#include <string>

// Card i leaves at (i + 1) x wait + i x flight seconds and lands `flight` seconds later.
struct CardDealTiming {
    float wait = 0;
    float flight = 0;
    float leaveTime(int i) const { return (i + 1) * wait + i * flight; }
    float landTime(int i) const { return (i + 1) * (wait + flight); }
};

class CardDealLayer : public cocos2d::Layer {
public:
    static constexpr const char* kLandedEvent = "CUSTOM_EVENT_OUTCARD_END";

    static CardDealLayer* create(const CardDealTiming& timing, const std::string& sound);

    virtual cocos2d::Vec2 getStartPosition() const { return startPosition; }
    virtual void setStartPosition(const cocos2d::Vec2& position) { startPosition = position; }

    void clearTargets() { targets.clear(); }
    // Queues a card sprite; its destination is its position plus its grandparent's (the sprite
    // lies in a hand's layout root, which sits at the hand's origin).
    void addTarget(cocos2d::Node* target);
    // One flight per queued target, in queue order; the queue is emptied at once.
    void flyAll();
    // Stops every flight still running and the appearances still pending, so nothing of a deal
    // shows up on a table that was cleared meanwhile.
    void cancelFlights();
    size_t queued() const { return targets.size(); }
    const CardDealTiming& getTiming() const { return timing; }

    CardDealLayer(const CardDealTiming& timing, std::string sound) : timing(timing), sound(std::move(sound)) {}
    bool init() override;

private:
    CardDealTiming timing;
    std::string sound;
    cocos2d::Vec2 startPosition;
    cocos2d::Vector<cocos2d::Node*> targets;
    // Targets whose appearance is still pending; held so a cancel never touches a freed node.
    cocos2d::Vector<cocos2d::Node*> pending;
};
