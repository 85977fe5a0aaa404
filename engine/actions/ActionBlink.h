#pragma once
#include "actions/ActionInterval.h"

namespace cocos2d {

// Blinks the node `blinks` times over the duration: each blink hides it for the first half of its
// slice and shows it for the second. At the end, or when stopped early, the node gets back the
// visibility it had at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override;
    Blink* reverse() const override;

protected:
    Blink() = default;

    int _times = 0;
    bool _originalVisible = true;
};

} // namespace cocos2d
