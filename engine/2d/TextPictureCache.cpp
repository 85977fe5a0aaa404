#include "2d/TextPictureCache.h"

#include "renderer/Texture2D.h"

#include <list>
#include <unordered_map>
#include <utility>

namespace cocos2d {
namespace textpictures {

namespace {

struct Cache {
    std::list<std::pair<std::string, Texture2D*>> order; // most recently used first
    std::unordered_map<std::string, std::list<std::pair<std::string, Texture2D*>>::iterator> index;
};

// Never destroyed at exit: its textures may outlive the renderer only until purge() runs, and
// releasing them after the program's teardown began would reach a renderer that is gone.
Cache& cache()
{
    static Cache* instance = new Cache();
    return *instance;
}

} // namespace

Texture2D* take(const std::string& key)
{
    Cache& c = cache();
    auto found = c.index.find(key);
    if (found == c.index.end())
        return nullptr;
    c.order.splice(c.order.begin(), c.order, found->second);
    Texture2D* texture = found->second->second;
    texture->retain();
    return texture;
}

void keep(const std::string& key, Texture2D* texture)
{
    if (!texture)
        return;
    Cache& c = cache();
    if (c.index.count(key))
        return;
    texture->retain();
    c.order.emplace_front(key, texture);
    c.index[key] = c.order.begin();
    while (c.order.size() > kMostPictures) {
        c.index.erase(c.order.back().first);
        c.order.back().second->release();
        c.order.pop_back();
    }
}

void purge()
{
    Cache& c = cache();
    for (auto& entry : c.order)
        entry.second->release();
    c.order.clear();
    c.index.clear();
}

size_t size() { return cache().order.size(); }

} // namespace textpictures
} // namespace cocos2d
