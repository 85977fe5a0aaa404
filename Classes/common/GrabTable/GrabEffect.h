#pragma once
// An animated effect of a grab-the-banker table: a node and its timeline loaded from one
// animation layout, with the clips "kaishi" and "jieshu"; shown and played once by name.
#include "2d/Node.h"

namespace cocostudio {
namespace timeline {
class ActionTimeline;
}
} // namespace cocostudio

struct GrabEffect {
    struct Clips {
        int openFirst, openLast, closeFirst, closeLast;
    };

    cocos2d::Node* node = nullptr;
    cocostudio::timeline::ActionTimeline* timeline = nullptr;

    // Loads the effect, adds it to `parent` at `position` and lets it run its timeline.
    void load(cocos2d::Node* parent, const char* file, const Clips& clips, const cocos2d::Vec2& position);
    void setVisible(bool visible);
    bool isVisible() const;
    // Shows the effect and plays "kaishi" once.
    void play();
};
