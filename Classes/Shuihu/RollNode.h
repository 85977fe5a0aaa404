#pragma once
#include "2d/Node.h"

namespace cocos2d {
class Sprite;
}

// One reel cell: a 168 x 132 window in which two pictures scroll down while the cell rolls, then
// settle on the cell's icon.  It shows its icon bright or grey and plays the icon's type and act
// animations.  The slot's bottom-right cell (row + column 6) announces the end of a spin with the
// event "custom_event_slot_stop" 0.2 s after it stops.
class RollNode : public cocos2d::Node {
public:
    static constexpr float kWidth = 168;
    static constexpr float kHeight = 132;
    static constexpr const char* kStopEvent = "custom_event_slot_stop";

    CREATE_FUNC(RollNode);
    bool init() override;
    ~RollNode() override;

    void setup(int row, int column, int icon);
    void startRoll(int icon);
    void update(float dt) override;
    void scroll(float dt);
    void stopRoll();

    void showGray();
    void showBright();
    void playAct();
    void playType();
    void playTypeThenAct();
    void resetImage();

    // Picture B while picture A lies below the window, else picture A; moved to y = 0.
    cocos2d::Sprite* frontSprite();

    int getIcon() const { return icon; }
    int getStripIndex() const { return stripIndex; }
    float getRollTime() const { return rollTime; }
    bool isRolling() const { return rolling; }
    cocos2d::Sprite* getPictureA() const { return pictureA; }
    cocos2d::Sprite* getPictureB() const { return pictureB; }

private:
    void updateDuration();
    void showStrip(cocos2d::Sprite* picture);

    cocos2d::Sprite* pictureA = nullptr;
    cocos2d::Sprite* pictureB = nullptr;
    int stripIndex = 0;
    int icon = 0;
    int row = 0;
    int column = 0;
    float rollTime = 1.5f;
    float elapsed = 0;
    bool rolling = false;
};
