/*
 * Maps resolved paths to textures, holding one reference on each, and paints some pictures in code
 * when no file supplies them. addImage loads at once; addImageAsync queues a request in _pending
 * and, if a file must be read, a job for a worker thread, whose images come back through _results.
 * A scheduled callback, deliverAsync, turns those into textures and runs the callbacks in request
 * order. _mutex guards _jobs, _results and _stop, while _textures and _pending are used without it
 * and so belong to the main thread.
 */
#include "renderer/TextureCache.h"

#include "renderer/MissingArt.h"

#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "renderer/CardFaces.h"
#include "renderer/SlotFaces.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace cocos2d {

namespace {
const char* const kPumpKey = "TextureCache.deliverAsync";
}

// The picture library is loaded and initialised, once, by the first decode (renderer/ImageLibrary).
TextureCache::TextureCache() = default;

TextureCache::~TextureCache()
{
    {
        // Set under the mutex, or the worker could test _stop, miss the wake-up and sleep on while
        // join waits. A decode in progress is finished first; requests still pending never get
        // their callback.
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        _jobs.clear();
    }
    _wake.notify_all();
    if (_worker.joinable())
        _worker.join();
    unschedulePump();
    for (auto& entry : _textures)
        entry.second->release();
    _textures.clear();
}

// Different spellings of one file share a key once resolved. A name with no file is its own key,
// which addImageAsync uses to spot missing files.
std::string TextureCache::keyFor(const std::string& filename) const
{
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(filename))
        return files->fullPathForFilename(filename);
    return filename;
}

// Decoded pixels win; without them a slot or card picture is painted, and other names give null.
// The new texture's first reference belongs to the cache, so callers that keep it must retain it.
// The key must be free on entry, because the assignment to _textures would overwrite an older
// texture without releasing it.
Texture2D* TextureCache::makeTexture(const std::string& key, const std::string& filename, const Image* decoded)
{
    int width = 0, height = 0;
    if (!decoded && slotfaces::slotImageSize(filename, width, height)) {
        // Painted when first drawn: an animation made of dozens of frames paints each frame as it
        // shows, not all of them in the frame that makes the animation, and frames never shown
        // are never painted.
        auto* texture = new Texture2D();
        texture->initWithDrawing(width, height, [filename] {
            Image image;
            slotfaces::drawSlotImage(filename, image);
            return image;
        });
        texture->setPath(key);
        _textures[key] = texture;
        return texture;
    }
    Image drawn;
    const Image* image = decoded;
    if (!image && (cardfaces::drawCardImage(filename, drawn) || slotfaces::drawSlotImage(filename, drawn)))
        image = &drawn;
    if (!image)
        return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(*image)) {
        texture->release();
        return nullptr;
    }
    texture->setPath(key);
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& filename)
{
    if (filename.empty())
        return nullptr;
    const std::string key = keyFor(filename);
    if (Texture2D* found = getTextureForKey(key))
        return found;
    Image image;
    // A file that exists but cannot be decoded is treated like a missing one, so a painted picture
    // can still take its place.
    const bool loaded = FileUtils::getInstance()->isFileExist(filename) && image.initWithImageFile(key);
    Texture2D* texture = makeTexture(key, filename, loaded ? &image : nullptr);
    if (!texture && !cardfaces::isCardImageName(filename) && !slotfaces::isSlotImageName(filename)) {
        if (FileUtils::getInstance()->isFileExist(filename))
            log("TextureCache: cannot load image %s", filename.c_str());
        else
            missingart::reportMissing(filename); // once per name: callers may ask again every frame
    }
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key)
{
    if (image.isEmpty() || key.empty())
        return nullptr;
    removeTextureForKey(key);
    return makeTexture(key, key, &image);
}

void TextureCache::addImageAsync(const std::string& filename, const std::function<void(Texture2D*)>& callback)
{
    const std::string key = keyFor(filename);
    const unsigned long id = _nextId++;
    // Even a cached texture goes through the queue, so its callback runs in request order and not
    // inside this call.
    const bool cached = _textures.count(key) > 0;
    // The loader thread reads only files found here: looking a name up uses FileUtils, which
    // belongs to the main thread alone.
    const bool missing = !cached && key == filename && !FileUtils::getInstance()->isFileExist(filename);
    _pending.push_back({id, key, callback, cached, missing});
    if (!cached && !missing) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Asking twice before the first delivery queues two jobs; the second request then
            // finds the texture in the cache and its own image is discarded.
            _jobs.emplace_back(id, key);
            if (!_worker.joinable())
                _worker = std::thread(&TextureCache::workerLoop, this);
        }
        _wake.notify_one();
    }
    schedulePump();
}

size_t TextureCache::getPendingAsyncCount() const
{
    return _pending.size();
}

void TextureCache::workerLoop()
{
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
        if (_stop)
            return;
        auto job = _jobs.front();
        _jobs.pop_front();
        // Decoding runs unlocked so the main thread can go on queueing and delivering. A result is
        // stored even when decoding fails, since deliverAsync may be waiting for this id.
        lock.unlock();
        Result result;
        result.ok = result.image.initWithImageFileAt(job.second);
        lock.lock();
        _results[job.first] = std::move(result);
        _decoded.notify_all();
    }
}

// Delivers strictly from the front, so a finished image waits behind an unfinished older one. With
// A and B queued and neither decoded, a frame decodes A here and delivers it, then stops at B
// unless the worker has finished it by then.
void TextureCache::deliverAsync()
{
    // Completions may add requests or drop textures; each step re-reads the queue front.
    bool decodedHere = false;
    while (!_pending.empty()) {
        Pending& front = _pending.front();
        Result result;
        if (!front.cached && !front.missing) {
            std::unique_lock<std::mutex> lock(_mutex);
            auto it = _results.find(front.id);
            if (it != _results.end()) {
                result = std::move(it->second);
                _results.erase(it);
            } else if (decodedHere) {
                break; // one decode on the frame loop per frame is enough
            } else {
                // The loader thread has not delivered the oldest request (it may not even have
                // been scheduled yet).  Decode it here if it has not started, else wait for that
                // one image: loading moves on by at least a request every frame.
                auto job = std::find_if(_jobs.begin(), _jobs.end(), [&](const auto& j) { return j.first == front.id; });
                if (job == _jobs.end()) {
                    const unsigned long id = front.id;
                    // In neither _results nor _jobs, so the worker has taken it and will post a
                    // result; the wait releases the mutex so that it can.
                    _decoded.wait(lock, [&] { return _results.count(id) > 0; });
                    auto done = _results.find(id);
                    result = std::move(done->second);
                    _results.erase(done);
                } else {
                    const std::string path = job->second;
                    // Removed before unlocking, or the worker could pick up the same job and leave
                    // a result that is not collected.
                    _jobs.erase(job);
                    lock.unlock();
                    result.ok = result.image.initWithImageFile(path);
                }
                decodedHere = true;
            }
        }
        // Taken off the queue before the callback runs, because a callback may add requests; front
        // must not be used after the pop.
        Pending done = std::move(front);
        _pending.pop_front();
        Texture2D* texture = getTextureForKey(done.key);
        if (!texture) {
            if (done.cached) {
                // Dropped from the cache since the request: load it again here.
                texture = addImage(done.key);
            } else {
                texture = makeTexture(done.key, done.key, result.ok ? &result.image : nullptr);
                if (!texture)
                    log("TextureCache: cannot load image %s", done.key.c_str());
            }
        }
        if (done.callback)
            done.callback(texture);
    }
    if (_pending.empty())
        unschedulePump();
}

void TextureCache::schedulePump()
{
    if (_pumpScheduled)
        return;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler)
        return;
    _pumpScheduled = true;
    scheduler->schedule([this](float) { deliverAsync(); }, this, 0.0f, false, kPumpKey);
}

void TextureCache::unschedulePump()
{
    if (!_pumpScheduled)
        return;
    _pumpScheduled = false;
    if (Scheduler* scheduler = Director::getInstance()->getScheduler())
        scheduler->unschedule(kPumpKey, this);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = _textures.find(key);
    // The name as given is tried first, which saves a file lookup for keys that are already
    // resolved.
    if (it == _textures.end())
        it = _textures.find(const_cast<TextureCache*>(this)->keyFor(key));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture)
        return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it)
        if (it->second == texture) {
            _textures.erase(it);
            texture->release();
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    auto it = _textures.find(key);
    if (it == _textures.end())
        it = _textures.find(keyFor(key));
    if (it == _textures.end())
        return;
    Texture2D* texture = it->second;
    _textures.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures()
{
    // Emptied before the releases, so code run by a texture's destruction sees a cache without it.
    // A moved-from map need not be empty, hence the clear().
    auto all = std::move(_textures);
    _textures.clear();
    for (auto& entry : all)
        entry.second->release();
}

void TextureCache::removeUnusedTextures()
{
    std::vector<Texture2D*> unused;
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means the cache alone holds the texture.
        if (it->second->getReferenceCount() == 1) {
            unused.push_back(it->second);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (Texture2D* t : unused)
        t->release();
}

std::string TextureCache::getCachedTextureInfo() const
{
    std::ostringstream out;
    size_t bytes = 0;
    for (const auto& entry : _textures) {
        const Texture2D* t = entry.second;
        // Counts four bytes a pixel wherever the pixels are, even for a painted picture not yet
        // drawn: 256 x 128 gives 131072 bytes, shown as 128 KB.
        const size_t size = static_cast<size_t>(t->getPixelsWide()) * t->getPixelsHigh() * 4;
        bytes += size;
        out << "\"" << entry.first << "\" rc=" << t->getReferenceCount() << " name=" << t->getName() << " "
            << t->getPixelsWide() << " x " << t->getPixelsHigh() << " @ 32 bpp => " << size / 1024 << " KB\n";
    }
    out << "TextureCache: " << _textures.size() << " textures, " << bytes / 1024 << " KB";
    return out.str();
}

} // namespace cocos2d
