#include "base/AutoreleasePool.h"

#include <algorithm>

#include "base/Ref.h"

namespace cocos2d {

AutoreleasePool::~AutoreleasePool() { clear(); }

void AutoreleasePool::addObject(Ref* object)
{
    if (object)
        _objects.push_back(object);
}

void AutoreleasePool::clear()
{
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(_objects);
        for (Ref* object : batch)
            object->release();
        // The next frame refills the same storage instead of growing a new one from nothing.
        batch.clear();
        if (_objects.empty())
            _objects.swap(batch);
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

PoolManager* PoolManager::getInstance()
{
    static PoolManager manager;
    return &manager;
}

} // namespace cocos2d
