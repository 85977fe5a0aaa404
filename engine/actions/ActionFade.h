#pragma once
#include "actions/ActionInterval.h"
#include "base/Types.h"

namespace cocos2d {

// Changes the node's opacity from its value at the start to a target; ends exactly on the target.
// Visibility is left alone (a node faded out stays visible at opacity 0).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, GLubyte opacity);
    bool initWithDuration(float duration, GLubyte opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeTo() = default;

    GLubyte _toOpacity = 0;
    GLubyte _fromOpacity = 0;
};

// Fades to full opacity (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

// Fades to opacity 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

} // namespace cocos2d
