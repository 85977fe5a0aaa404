/*
 * Supplies the shorthand used across the engine: object creation, pointer clean-up, logged
 * assertions, bound member callbacks and generated accessors. All of it is expanded by the
 * preprocessor in the caller's own scope, so arguments may be evaluated more than once and the
 * names inside must resolve where the macro is used. The accessor macros also change the access
 * level of the class body they stand in.
 */
#pragma once

#include <climits>
#include <functional>

#include "base/Ref.h"
#include "base/ccLog.h"

#define NS_CC_BEGIN namespace cocos2d {
#define NS_CC_END }
#define USING_NS_CC using namespace cocos2d

// The create() pattern: construct, init(), hand the reference to the autorelease pool.
// A failed init() deletes the object and gives nullptr.
#define CREATE_FUNC(__TYPE__)                   \
    static __TYPE__* create()                   \
    {                                           \
        __TYPE__* pRet = new __TYPE__();        \
        if (pRet->init()) {                     \
            pRet->autorelease();                \
            return pRet;                        \
        }                                       \
        delete pRet;                            \
        return nullptr;                         \
    }

// The argument is evaluated twice and assigned to, so pass a plain variable, not an expression
// with side effects. Null needs no test, as delete ignores it.
#define CC_SAFE_DELETE(p) do { delete (p); (p) = nullptr; } while (0)
#define CC_SAFE_DELETE_ARRAY(p) do { delete[] (p); (p) = nullptr; } while (0)
#define CC_SAFE_FREE(p) do { if (p) { free(p); (p) = nullptr; } } while (0)
// The pointer keeps its old value, which may dangle if this was the last reference; use the _NULL
// form when the variable lives on.
#define CC_SAFE_RELEASE(p) do { if (p) { (p)->release(); } } while (0)
#define CC_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)
#define CC_SAFE_RETAIN(p) do { if (p) { (p)->retain(); } } while (0)
// Not wrapped in do/while like its neighbours: the break would then leave that wrapper instead of
// the caller's loop or switch.
#define CC_BREAK_IF(cond) if (cond) break
#define CC_UNUSED_PARAM(unusedparam) (void)(unusedparam)

// Assertions log and carry on: the client never aborts on a broken expectation.
#define CCASSERT(cond, msg)                                        \
    do {                                                           \
        if (!(cond))                                               \
            ::cocos2d::log("Assert failed: %s", (msg));            \
    } while (0)
// The condition's own text becomes the message. The condition is evaluated in every build, and
// execution continues after a failure.
#define CC_ASSERT(cond) CCASSERT(cond, #cond)

// std::bind copies the target pointer without retaining it, so the target must outlive the
// callback. The ## drops the comma when no extra arguments follow.
#define CC_CALLBACK_0(__selector__, __target__, ...) std::bind(&__selector__, __target__, ##__VA_ARGS__)
// The caller's argument comes first and the bound extras after it: CC_CALLBACK_1(T::f, obj, 5)
// called with x runs obj->f(x, 5).
#define CC_CALLBACK_1(__selector__, __target__, ...) \
    std::bind(&__selector__, __target__, std::placeholders::_1, ##__VA_ARGS__)
#define CC_CALLBACK_2(__selector__, __target__, ...) \
    std::bind(&__selector__, __target__, std::placeholders::_1, std::placeholders::_2, ##__VA_ARGS__)
#define CC_CALLBACK_3(__selector__, __target__, ...)                                                \
    std::bind(&__selector__, __target__, std::placeholders::_1, std::placeholders::_2, \
              std::placeholders::_3, ##__VA_ARGS__)

#define CC_DISALLOW_COPY_AND_ASSIGN(TypeName) \
    TypeName(const TypeName&) = delete;       \
    TypeName& operator=(const TypeName&) = delete

// A protected field with a public virtual getter and setter.
#define CC_SYNTHESIZE(varType, varName, funName)                     \
protected:                                                           \
    varType varName;                                                 \
                                                                     \
public:                                                              \
    virtual varType get##funName() const { return varName; }         \
    virtual void set##funName(varType var) { varName = var; }

// For types that are costly to copy; the getter's reference is valid only as long as the object.
// Members declared after this macro are public unless a new access label follows.
#define CC_SYNTHESIZE_PASS_BY_REF(varType, varName, funName)                \
protected:                                                                  \
    varType varName;                                                        \
                                                                            \
public:                                                                     \
    virtual const varType& get##funName() const { return varName; }         \
    virtual void set##funName(const varType& var) { varName = var; }

#define CC_SYNTHESIZE_READONLY(varType, varName, funName)            \
protected:                                                           \
    varType varName;                                                 \
                                                                     \
public:                                                              \
    virtual varType get##funName() const { return varName; }

// Only declares the accessors; the class must define both itself.
#define CC_PROPERTY(varType, varName, funName) \
protected:                                     \
    varType varName;                           \
                                               \
public:                                        \
    virtual varType get##funName() const;      \
    virtual void set##funName(varType var);

// The scheduler compares a repeat count with this exact value to run a timer without end; other
// counts are finite.
#define CC_REPEAT_FOREVER (UINT_MAX - 1)
#define kRepeatForever CC_REPEAT_FOREVER
