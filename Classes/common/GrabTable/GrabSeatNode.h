#pragma once
// A seat of a grab-the-banker table: nickname and address, the grab, no-grab and offline
// prompts, the turn clock with its colour and ticks, and the bet chip that flies to the table.
#include "2d/Node.h"
#include "common/GameUI/TurnClock.h"
#include "math/Vec2.h"

#include <string>

namespace cocos2d {
class ProgressTimer;
class Sprite;
} // namespace cocos2d

class GrabSeatNode : public cocos2d::Node {
public:
    struct Style {
        const char* layout;
        const char* grabbedImage;
        const char* notGrabbedImage;
        const char* offlineImage;
        const char* tickSound;
    };

    ~GrabSeatNode() override;
    bool init() override;

    void setNickName(const std::string& text);
    void setAddress(const std::string& text);
    // 0 grabbed, 1 did not grab (each flashes in place of the name), 2 offline (in place of the
    // name, until 3), 3 back online.
    void showPrompt(int kind);
    void startClock(float seconds, bool tickSound);
    void stopClock();
    void reset();
    // A chip flies from the clock to `target`, given in the parent's coordinates.
    void flyChip(const cocos2d::Vec2& target);

    bool isCounting() const { return clock.isRunning(); }
    const TurnClock& getClock() const { return clock; }
    cocos2d::ProgressTimer* getRing() const { return ring; }
    cocos2d::Sprite* getPrompt() const { return prompt; }
    cocos2d::Node* getClockAnchor() const { return clockAnchor; }
    std::string getNickName() const;
    const Style& getStyle() const { return style; }

protected:
    explicit GrabSeatNode(const Style& seatStyle) : style(seatStyle) {}

private:
    void flashPrompt(const char* frame);
    void updateClock(float dt);
    void applyColour();
    cocos2d::Node* nameLabel() const;
    void showName(bool visible);
    void setPromptFrame(const char* frame);

    Style style;
    cocos2d::Node* root = nullptr;
    cocos2d::Sprite* prompt = nullptr;
    // The prompt's box as laid out (the name's place); a missing picture's stand-in keeps it.
    cocos2d::Size promptSize;
    cocos2d::Node* clockAnchor = nullptr;
    cocos2d::ProgressTimer* ring = nullptr;
    TurnClock clock;
    bool tickSound = false;
};
