/*
 * Keeps sprite frames by name, filling the map from sprite sheets or, for card and slot images, on
 * first lookup. The three addSpriteFramesWithFile overloads run as a chain: the first finds the
 * texture's name, the second loads the texture, the third parses the list and passes it to
 * addFrames. Three tables work together: _frames holds one reference per name, _framesOfFile
 * records which names a sheet brought, and _loadedFiles stops a sheet from being added twice.
 * Removal therefore also drops sheets from the last two, so that they can be loaded again.
 */
#include "2d/SpriteFrameCache.h"

#include "2d/PlistReader.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "platform/FileUtils.h"
#include "renderer/CardFaces.h"
#include "renderer/SlotFaces.h"
#include "renderer/MissingArt.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

#include <vector>

namespace cocos2d {

namespace {

SpriteFrameCache* s_frames = nullptr;

std::string siblingPng(const std::string& plist)
{
    const size_t dot = plist.find_last_of('.');
    const size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a directory, not to an extension: "v1.2/cards"
    // becomes "v1.2/cards.png", while "ui/cards.plist" becomes "ui/cards.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly; a bare name gives an empty
    // directory.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool readPlist(const std::string& plist, PlistValue& root)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(plist)) {
        missingart::reportMissing(plist);
        return false;
    }
    return plist::parse(files->getStringFromFile(plist), root, plist);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!s_frames) {
        s_frames = new SpriteFrameCache();
        // The flag outlives the instance: after destroyInstance the next call makes a new cache,
        // but the hook is not registered a second time.
        static bool hooked = false;
        if (!hooked) {
            // Frames and placeholders go with the director (tests reset everything through it).
            hooked = true;
            Director::addResetHook([] {
                SpriteFrameCache::destroyInstance();
                missingart::reset();
            });
        }
    }
    return s_frames;
}

void SpriteFrameCache::destroyInstance()
{
    delete s_frames;
    s_frames = nullptr;
}

SpriteFrameCache::~SpriteFrameCache()
{
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    PlistValue root;
    if (!readPlist(plist, root))
        return;
    std::string texture;
    if (const PlistValue* meta = root.find("metadata")) {
        if (const PlistValue* name = meta->find("textureFileName"))
            texture = name->asString();
        // Read second, so it wins over textureFileName when both are present.
        if (const PlistValue* real = meta->find("realTextureFileName"))
            texture = real->asString();
    }
    // A bare name is taken as lying beside the list: "cards.png" in "ui/cards.plist" becomes
    // "ui/cards.png". A name with a slash is used as written.
    if (!texture.empty() && texture.find('/') == std::string::npos)
        texture = directoryOf(plist) + texture;
    if (texture.empty())
        texture = siblingPng(plist);
    addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    if (_loadedFiles.count(plist))
        return;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    if (!texture) {
        missingart::reportMissing(textureFile);
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (!texture || _loadedFiles.count(plist))
        return;
    PlistValue root;
    if (!readPlist(plist, root))
        return;
    addFrames(root, texture, plist);
    // Marked after a successful read; a list that is missing or does not parse stays unmarked and
    // can be tried again.
    _loadedFiles.insert(plist);
}

void SpriteFrameCache::addFrames(const PlistValue& root, Texture2D* texture, const std::string& plist)
{
    const PlistValue* frames = root.find("frames");
    if (!frames || frames->type != PlistValue::Type::Dict) {
        log("SpriteFrameCache: %s has no frames", plist.c_str());
        return;
    }
    auto& names = _framesOfFile[plist];
    for (const auto& entry : frames->dict) {
        const PlistValue& f = entry.second;
        if (f.type != PlistValue::Type::Dict)
            continue;
        Rect rect;
        Vec2 offset;
        Size source;
        bool rotated = false;
        std::vector<std::string> aliases;
        // The key present decides the layout: textureRect, then frame, then separate numbers
        // alongside width. An entry with none of them is skipped. Aliases are read in the first
        // layout.
        if (const PlistValue* tr = f.find("textureRect")) {
            rect = plist::parseRect(tr->asString());
            if (const PlistValue* v = f.find("spriteOffset"))
                offset = plist::parsePoint(v->asString());
            if (const PlistValue* v = f.find("spriteSourceSize"))
                source = plist::parseSize(v->asString());
            if (const PlistValue* v = f.find("textureRotated"))
                rotated = v->asBool();
            if (const PlistValue* v = f.find("aliases"))
                for (const auto& a : v->array)
                    aliases.push_back(a.asString());
        } else if (const PlistValue* fr = f.find("frame")) {
            rect = plist::parseRect(fr->asString());
            if (const PlistValue* v = f.find("offset"))
                offset = plist::parsePoint(v->asString());
            if (const PlistValue* v = f.find("sourceSize"))
                source = plist::parseSize(v->asString());
            if (const PlistValue* v = f.find("rotated"))
                rotated = v->asBool();
        } else if (f.find("width")) {
            auto num = [&f](const char* key) {
                const PlistValue* v = f.find(key);
                return v ? static_cast<float>(v->asNumber()) : 0.0f;
            };
            rect = Rect(num("x"), num("y"), num("width"), num("height"));
            offset = Vec2(num("offsetX"), num("offsetY"));
            source = Size(num("originalWidth"), num("originalHeight"));
        } else {
            continue;
        }
        if (rect.size.width <= 0 || rect.size.height <= 0)
            continue;
        // Without a usable source size the picture is treated as untrimmed, with the rectangle's
        // own size.
        if (source.width <= 0 || source.height <= 0)
            source = rect.size;
        // Keep the rectangle inside the texture: a bad sheet must not read outside it.
        const float texW = static_cast<float>(texture->getPixelsWide());
        const float texH = static_cast<float>(texture->getPixelsHigh());
        // A rotated picture lies on its side, so its width and height swap in the texture. A 30 by
        // 50 picture at x 100 reaches x 150 when rotated, not 130, and is rejected in a texture
        // 140 wide.
        const float usedW = rotated ? rect.size.height : rect.size.width;
        const float usedH = rotated ? rect.size.width : rect.size.height;
        if (rect.origin.x < 0 || rect.origin.y < 0 || rect.origin.x + usedW > texW || rect.origin.y + usedH > texH) {
            log("SpriteFrameCache: frame %s of %s lies outside its texture", entry.first.c_str(), plist.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
        if (!frame)
            continue;
        frame->setName(entry.first);
        addSpriteFrame(frame, entry.first);
        names.insert(entry.first);
        for (const auto& alias : aliases)
            if (!alias.empty()) {
                // Aliases share the one frame object, whose own name stays the entry's key, and
                // each adds a reference.
                addSpriteFrame(frame, alias);
                names.insert(alias);
            }
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _loadedFiles.count(plist) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame)
        return;
    // Retained before the old frame is released: when the same frame is stored again under its
    // name, releasing first could destroy it.
    frame->retain();
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _frames[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    auto it = _frames.find(name);
    if (it != _frames.end())
        return it->second;
    // Card and slot images come from the texture cache under their own name and become frames
    // covering the whole texture. They are stored in _frames, so later lookups end at the find
    // above, but this adds them to no sheet's name list.
    if (cardfaces::isCardImageName(name) || slotfaces::isSlotImageName(name)) {
        Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(name);
        if (texture) {
            Rect rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
            SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect);
            if (frame) {
                frame->setName(name);
                addSpriteFrame(frame, name);
                return frame;
            }
        }
    }
    missingart::reportMissing(name);
    return nullptr;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameOrPlaceholder(const std::string& name)
{
    if (name.empty())
        return nullptr;
    if (SpriteFrame* frame = getSpriteFrameByName(name))
        return frame;
    Texture2D* texture = missingart::placeholderTexture(name);
    // The placeholder frame is autoreleased and not stored, so a caller that keeps it must retain
    // it.
    SpriteFrame* frame = SpriteFrame::createWithTexture(
        texture, Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
    if (frame)
        frame->setName(name);
    return frame;
}

void SpriteFrameCache::removeSpriteFrames()
{
    // The map is emptied before the releases, so code run by a frame's destruction finds no
    // released pointers in it.
    auto all = std::move(_frames);
    _frames.clear();
    for (auto& entry : all)
        entry.second->release();
    _framesOfFile.clear();
    _loadedFiles.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // A frame stored under several names (aliases) holds one reference per name.
    std::unordered_map<SpriteFrame*, int> names;
    for (auto& entry : _frames)
        ++names[entry.second];
    std::vector<SpriteFrame*> unused;
    bool removed = false;
    for (auto it = _frames.begin(); it != _frames.end();) {
        // Equal counts mean that nothing but the cache holds the frame: one stored under three
        // names with three references goes, with four it stays. A pending autorelease counts as a
        // holder.
        if (static_cast<int>(it->second->getReferenceCount()) == names[it->second]) {
            unused.push_back(it->second);
            it = _frames.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    // Released after the scan, because an early release would lower the count and the frame's
    // other names would no longer match. An aliased frame is listed once per name and so gives
    // back each of those references.
    for (SpriteFrame* f : unused)
        f->release();
    if (removed) {
        // A sheet with frames gone must be read again next time.
        for (auto it = _framesOfFile.begin(); it != _framesOfFile.end();) {
            bool complete = true;
            for (const auto& n : it->second)
                if (!_frames.count(n))
                    complete = false;
            if (!complete) {
                // Surviving frames of the sheet stay in _frames; reading it again replaces them
                // with new objects.
                _loadedFiles.erase(it->first);
                it = _framesOfFile.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto it = _frames.find(name);
    if (it == _frames.end())
        return;
    SpriteFrame* frame = it->second;
    _frames.erase(it);
    frame->release();
    for (auto f = _framesOfFile.begin(); f != _framesOfFile.end(); ++f)
        if (f->second.count(name)) {
            _loadedFiles.erase(f->first);
            _framesOfFile.erase(f);
            break;
        }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto it = _framesOfFile.find(plist);
    if (it == _framesOfFile.end())
        return;
    // Copied because the erase below destroys the set it comes from.
    std::set<std::string> names = it->second;
    _framesOfFile.erase(it);
    _loadedFiles.erase(plist);
    for (const auto& n : names) {
        auto f = _frames.find(n);
        // A name that two sheets share may already have gone with the other sheet.
        if (f != _frames.end()) {
            SpriteFrame* frame = f->second;
            _frames.erase(f);
            frame->release();
        }
    }
}

} // namespace cocos2d
