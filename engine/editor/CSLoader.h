#pragma once
#include "editor/ActionTimeline.h"
#include "editor/LayoutDescription.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class Node;

// Builds screens from the project's layout files (docs/layouts.md). A layout named "X.csb" is the
// file "X.csb.json" found through the FileUtils search paths. A missing or malformed layout is
// logged with its name and gives an empty node (or an empty timeline), never null.
class CSLoader {
public:
    static CSLoader* getInstance();
    static void destroyInstance();

    // The layout's node tree (autoreleased), after loading the sprite sheets it names.
    static Node* createNode(const std::string& filename);
    // A fresh timeline (autoreleased) over the layout's keyframes with the layout's own clips.
    static cocostudio::timeline::ActionTimeline* createTimeline(const std::string& filename);

    // The parsed layout, read once and kept; null (logged) when it cannot be read.
    std::shared_ptr<const editor::LayoutDesc> loadLayout(const std::string& filename);
    // Forgets the parsed layouts, so changed files are read again.
    void purgeCache();

    // Layouts nested (ProjectNode) deeper than this are not built.
    static constexpr size_t kMaxNesting = 16;

private:
    CSLoader() = default;
    Node* buildNode(const std::string& filename);

    std::map<std::string, std::shared_ptr<const editor::LayoutDesc>> _cache; // by full path
    std::vector<std::string> _building;  // the nesting of layouts being built
};

} // namespace cocos2d
