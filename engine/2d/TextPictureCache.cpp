#include "2d/TextPictureCache.h"

#include "renderer/Texture2D.h"

#include <algorithm>
#include <list>
#include <unordered_map>

namespace cocos2d {
namespace textpictures {

namespace {

struct Entry {
    std::string key;
    Texture2D* texture;
    size_t bytes; // as kept: the count stays right whatever becomes of the texture
};

struct Cache {
    std::list<Entry> order; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    size_t bytes = 0;
};

size_t pictureBytes(const Texture2D* texture)
{
    return static_cast<size_t>(std::max(0, texture->getPixelsWide())) *
           static_cast<size_t>(std::max(0, texture->getPixelsHigh())) * 4u;
}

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
    Texture2D* texture = found->second->texture;
    texture->retain();
    return texture;
}

void keep(const std::string& key, Texture2D* texture)
{
    if (!texture)
        return;
    Cache& c = cache();
    const size_t size = pictureBytes(texture);
    if (c.index.count(key) || size > kMostBytes)
        return; // a picture bigger than the whole cache stays its label's own
    texture->retain();
    c.order.push_front(Entry{key, texture, size});
    c.index[key] = c.order.begin();
    c.bytes += size;
    while (c.order.size() > kMostPictures || c.bytes > kMostBytes) {
        c.bytes -= c.order.back().bytes;
        c.index.erase(c.order.back().key);
        c.order.back().texture->release();
        c.order.pop_back();
    }
}

void purge()
{
    Cache& c = cache();
    for (auto& entry : c.order)
        entry.texture->release();
    c.order.clear();
    c.index.clear();
    c.bytes = 0;
}

size_t size() { return cache().order.size(); }

size_t bytes() { return cache().bytes; }

} // namespace textpictures
} // namespace cocos2d
