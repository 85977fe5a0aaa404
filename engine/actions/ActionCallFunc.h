#pragma once
#include "actions/ActionInstant.h"
#include <functional>

namespace cocos2d {

// Calls a function once when reached.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);
    // The member-function form: calls (target->*selector)().
    static CallFunc* create(Ref* target, SEL_CallFunc selector);

    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    std::function<void()> _function;
};

// Calls a function once when reached, with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);
    // The member-function form: calls (target->*selector)(node).
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);

    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

protected:
    std::function<void(Node*)> _function;
};

} // namespace cocos2d
