#pragma once
#include "common/GrabTable/GrabEffect.h"
#include "common/Cards/CardRowNode.h"

// A San Gong hand of three cards with the points (the type's image), san gong and bomb effects.
class YEHandCardNode : public CardRowNode {
public:
    static YEHandCardNode* create();
    bool init() override;
    void setHandType(int type);
    // false: all three effects hidden; true: the effect of the stored type (12 bomb, 11 san gong,
    // else points; a type outside the table shows none, with a log line).
    void showHandType(bool show);
    void reset();
    int getHandType() const { return handType; }
    const GrabEffect& getEffect(int which) const { return which == 2 ? bomb : which == 1 ? sangong : points; }

private:
    GrabEffect points;
    GrabEffect sangong;
    GrabEffect bomb;
    int handType = 0;
};
