/*
 * Finds, parses and caches layout files, then builds node trees or timelines from them. Building
 * is recursive: the builder gets a callback into buildNode for nested layouts, and the _building
 * stack records which ones are in progress so that cycles and excessive depth end in an empty
 * node. Nodes and timelines draw on the same cached description.
 */
#include "editor/CSLoader.h"

#include "2d/Node.h"
#include "base/Director.h"
#include "base/ccLog.h"
#include "editor/ActionTimeline.h"
#include "editor/LayoutBuilder.h"
#include "editor/LayoutParser.h"
#include "platform/FileUtils.h"

#include <algorithm>

namespace cocos2d {
namespace {

CSLoader* s_loader = nullptr;

// "Menu.csb" becomes "Menu.csb.json", while a name already ending in .json is kept, so both
// spellings give the same key.
std::string layoutFileName(const std::string& filename)
{
    const std::string suffix = ".json";
    if (filename.size() >= suffix.size() &&
        filename.compare(filename.size() - suffix.size(), suffix.size(), suffix) == 0)
        return filename;
    return filename + suffix;
}

} // namespace

CSLoader* CSLoader::getInstance()
{
    if (!s_loader) {
        s_loader = new CSLoader();
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            Director::addResetHook([] { CSLoader::destroyInstance(); });
        }
    }
    return s_loader;
}

void CSLoader::destroyInstance()
{
    delete s_loader;
    s_loader = nullptr;
}

// Drops only the cache's share; timelines still in use keep their layout alive.
void CSLoader::purgeCache() { _cache.clear(); }

std::shared_ptr<const editor::LayoutDesc> CSLoader::loadLayout(const std::string& filename)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string name = layoutFileName(filename);
    const std::string path = files->fullPathForFilename(name);
    // Checked before the cache, so a layout whose file has gone is reported missing even if it was
    // parsed earlier.
    if (path.empty() || !files->isFileExist(path)) {
        log("CSLoader: layout \"%s\" not found", filename.c_str());
        return nullptr;
    }
    auto cached = _cache.find(path);
    if (cached != _cache.end())
        return cached->second;

    auto layout = std::make_shared<editor::LayoutDesc>();
    std::string error;
    if (!editor::parseLayout(files->getStringFromFile(path), *layout, error)) {
        log("CSLoader: layout \"%s\" is malformed: %s", filename.c_str(), error.c_str());
        return nullptr;
    }
    // Only successful parses are kept, so a malformed file is read again on the next request.
    _cache[path] = layout;
    return layout;
}

Node* CSLoader::buildNode(const std::string& filename)
{
    const std::string key = layoutFileName(filename);
    // If A contains B and B contains A, the stack holds A and B when A is asked for again, and the
    // inner A becomes an empty node.
    if (std::find(_building.begin(), _building.end(), key) != _building.end()) {
        log("CSLoader: layout \"%s\" contains itself", filename.c_str());
        return Node::create();
    }
    if (_building.size() >= kMaxNesting) {
        log("CSLoader: layout \"%s\" is nested too deeply", filename.c_str());
        return Node::create();
    }
    std::shared_ptr<const editor::LayoutDesc> layout = loadLayout(filename);
    if (!layout)
        return Node::create();

    // Loaded before the build because pictures left to automatic choice are looked up among the
    // known sprite frames.
    editor::loadSheets(layout->sheets);
    _building.push_back(key);
    editor::LayoutBuilder builder([this](const std::string& nested) { return buildNode(nested); });
    Node* node = builder.build(layout->root);
    // Popped once built, so the same layout may appear again beside this one, just not inside
    // itself.
    _building.pop_back();
    return node;
}

Node* CSLoader::createNode(const std::string& filename) { return getInstance()->buildNode(filename); }

cocostudio::timeline::ActionTimeline* CSLoader::createTimeline(const std::string& filename)
{
    CSLoader* loader = getInstance();
    std::shared_ptr<const editor::LayoutDesc> layout = loader->loadLayout(filename);
    if (!layout)
        return cocostudio::timeline::ActionTimeline::create();
    // Points at the timeline inside the layout but shares ownership of the whole layout, so the
    // keyframes outlive a purge without being copied.
    return cocostudio::timeline::ActionTimeline::create(
        std::shared_ptr<const editor::TimelineDesc>(layout, &layout->timeline));
}

} // namespace cocos2d
