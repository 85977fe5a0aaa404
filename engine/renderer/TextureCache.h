#pragma once
#include "base/Ref.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace cocos2d {

// Textures by file name.  The cache holds one reference; users hold their own, so dropping the
// cache (removeAllTextures) never frees a texture still shown.
//
// addImageAsync decodes on a loader thread; every request gets exactly one completion, on the
// main thread (through the scheduler, one frame later at the earliest), in the order of the
// requests - also when the file is missing (the texture is then null) and when the same file is
// asked for twice.
class TextureCache : public Ref {
public:
    TextureCache();
    ~TextureCache() override;

    // Loads (or finds) the texture of a file; null when it cannot be read.  Card-face names of
    // the card sheets are drawn when no file exists.
    Texture2D* addImage(const std::string& filename);
    // Registers an image under a key (replacing an earlier one); null when empty.
    Texture2D* addImage(const Image& image, const std::string& key);
    void addImageAsync(const std::string& filename, const std::function<void(Texture2D*)>& callback);
    // Completions still owed.
    size_t getPendingAsyncCount() const;

    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    void removeUnusedTextures(); // those only the cache holds
    std::string getCachedTextureInfo() const;
    size_t getTextureCount() const { return _textures.size(); }

    // Delivers finished asynchronous loads (the scheduler calls this every frame while any are owed).
    void deliverAsync();

private:
    struct Pending {
        unsigned long id;
        std::string key;
        std::function<void(Texture2D*)> callback;
        bool cached; // nothing to decode: the cache had it when asked
        bool missing = false; // no such file: nothing to decode, a placeholder is made
    };
    struct Result {
        bool ok = false;
        Image image;
    };

    std::string keyFor(const std::string& filename) const;
    Texture2D* makeTexture(const std::string& key, const std::string& filename, const Image* decoded);
    void workerLoop();
    void schedulePump();
    void unschedulePump();

    std::unordered_map<std::string, Texture2D*> _textures;
    std::deque<Pending> _pending; // main thread only, in request order
    unsigned long _nextId = 1;
    bool _pumpScheduled = false;

    // Shared with the loader thread.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _decoded;
    std::deque<std::pair<unsigned long, std::string>> _jobs;
    std::unordered_map<unsigned long, Result> _results;
    bool _stop = false;
    std::thread _worker;
};

} // namespace cocos2d
