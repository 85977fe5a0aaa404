#pragma once
#include "actions/ActionInterval.h"
#include "base/Types.h"

namespace cocos2d {

// Changes the node's colour from its colour at the start to a target; ends exactly on the target.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

protected:
    TintTo() = default;

    Color3B _to;
    Color3B _from;
};

// Adds signed amounts to the node's colour channels (each result kept in 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
    bool initWithDuration(float duration, short deltaRed, short deltaGreen, short deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    TintBy() = default;

    short _deltaR = 0, _deltaG = 0, _deltaB = 0;
    short _fromR = 0, _fromG = 0, _fromB = 0;
};

} // namespace cocos2d
