#pragma once
#include "2d/Layer.h"

class ShuihuGameScene;
class SHuGameDelegate;
class ShuihuPlayerInfo;
class ShuihuRoomInfo;

// What the slot, the double-up and the bonus ring share: their scene and delegate, the records they
// read, amounts in credits and the way back to the slot.
class ShuihuPartLayer : public cocos2d::Layer {
public:
    ShuihuGameScene* getGameScene() const { return scene; }
    SHuGameDelegate* getGameDelegate() const { return delegate; }

    // The scene shows a new slot layer, which removes this one.
    void backToSlot();

protected:
    bool initPart(ShuihuGameScene* owner, SHuGameDelegate* gameDelegate);
    ShuihuPlayerInfo* player() const;
    ShuihuRoomInfo* room() const;
    // Gold in the room's credits (0 while the room's unit rate is 0).
    double credits(double gold) const;
    int wholeCredits(double gold) const;

    ShuihuGameScene* scene = nullptr;
    SHuGameDelegate* delegate = nullptr;
};
