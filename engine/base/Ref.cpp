/*
 * Implements the reference count by which engine objects delete themselves, with autorelease()
 * leaving one release to the current pool.
 */
#include "base/Ref.h"

#include "base/AutoreleasePool.h"
#include "base/ccLog.h"

namespace cocos2d {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::retain()
{
    ++_referenceCount;
}

void Ref::release()
{
    // Checked before the decrement, because the unsigned count would wrap from 0 to its maximum.
    if (_referenceCount == 0) {
        log("Assert failed: %s", "release of an object that has no reference left");
        return;
    }
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace cocos2d
