/*
 * Both classes keep one std::function and call it from update, which the inherited step runs with
 * the target already set. The selector forms wrap their pair in a lambda, so both kinds of
 * callback share one path, and clone and reverse just copy the function.
 */
#include "actions/ActionCallFunc.h"
#include "2d/Node.h"

namespace cocos2d {

CallFunc* CallFunc::create(const std::function<void()>& func)
{
    auto* call = new CallFunc();
    call->_function = func;
    call->autorelease();
    return call;
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector)
{
    // A null target or selector gives an action that does nothing when stepped, rather than a null
    // action.
    if (!target || !selector)
        return create(std::function<void()>());
    // The lambda holds a raw pointer and retains nothing, so the target must outlive this action
    // and its clones.
    return create([target, selector]() { (target->*selector)(); });
}

void CallFunc::update(float)
{
    if (!_function)
        return;
    // The function may stop this action; stay alive until it returns.
    retain();
    std::function<void()> func = _function;
    func();
    release();
}

CallFunc* CallFunc::clone() const { return CallFunc::create(_function); }
CallFunc* CallFunc::reverse() const { return CallFunc::create(_function); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func)
{
    auto* call = new CallFuncN();
    call->_function = func;
    call->autorelease();
    return call;
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector)
{
    if (!target || !selector)
        return create(std::function<void(Node*)>());
    return create([target, selector](Node* node) { (target->*selector)(node); });
}

void CallFuncN::update(float)
{
    if (!_function)
        return;
    // Passed on even when null, so the function must cope with an action that has no target.
    Node* node = _target;
    retain();
    std::function<void(Node*)> func = _function;
    func(node);
    release();
}

CallFuncN* CallFuncN::clone() const { return CallFuncN::create(_function); }
CallFuncN* CallFuncN::reverse() const { return CallFuncN::create(_function); }

} // namespace cocos2d
