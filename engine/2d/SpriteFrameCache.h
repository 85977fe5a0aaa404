#pragma once
#include "2d/SpriteFrame.h"

#include <set>
#include <string>
#include <unordered_map>

namespace cocos2d {

class Texture2D;
struct PlistValue;

// Sprite frames by name, filled from sprite sheets: a texture plus a property list of frames
// in the common sheet format (frame rectangles, offsets, rotated flag, source sizes).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Texture from the list's metadata, else the list's name with ".png".
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of that name; card images are drawn on first use; null (logged once) otherwise.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return _frames.count(name) > 0; }
    // The frame of that name, else a stand-in that shows the name (never cached, so a sheet
    // loaded later still wins).  Null only for an empty name.
    SpriteFrame* getSpriteFrameOrPlaceholder(const std::string& name);

    void removeSpriteFrames();
    void removeUnusedSpriteFrames(); // those only the cache holds
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    void addFrames(const PlistValue& root, Texture2D* texture, const std::string& plist);

    std::unordered_map<std::string, SpriteFrame*> _frames;
    std::unordered_map<std::string, std::set<std::string>> _framesOfFile;
    std::set<std::string> _loadedFiles;
};

} // namespace cocos2d
