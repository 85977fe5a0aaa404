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
        // The objects are asked for some turns ahead: the cache cannot foresee the objects behind
        // an array of pointers, and a big frame's objects are not in it any more.
        constexpr size_t kFetchAhead = 8;
        const size_t count = batch.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + kFetchAhead < count)
                __builtin_prefetch(batch[i + kFetchAhead]);
            batch[i]->release();
        }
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
