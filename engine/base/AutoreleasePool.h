#pragma once

#include <cstddef>
#include <vector>

namespace cocos2d {

class Ref;

// Holds one reference per autorelease() call and gives them all back in clear().
class AutoreleasePool {
public:
    AutoreleasePool() = default;
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every held reference; objects autoreleased while clearing are released too.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// The pool the Director drains once per frame.
class PoolManager {
public:
    static PoolManager* getInstance();
    AutoreleasePool* getCurrentPool() { return &_pool; }

private:
    AutoreleasePool _pool;
};

} // namespace cocos2d
