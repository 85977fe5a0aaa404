#pragma once
#include "base/Data.h"

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cocos2d {

// Finds and reads resource files and writes the user's own files.
//
// Relative names are looked up under each search path in order, then under the resource root; the
// first match wins.  Relative search paths are taken under the resource root.  When no folder holds
// the name exactly, a match that differs only in letter case is accepted, again in search order
// (resources were named for a file system that ignores case).  Found paths, and names that were
// not found, are remembered until the root or the search paths change, a file is written or
// removed here (or an image saved), or purgeCachedEntries().
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // The program's Resources/ folder beside the executable, or $QIX_RESOURCES; ends in "/".
    const std::string& getResourceRoot() const { return _resourceRoot; }
    void setResourceRoot(const std::string& path);

    void setSearchPaths(const std::vector<std::string>& paths); // replaces the list
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // Full path of an existing file, or an empty text (logged once per name) when none is found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    // Whole file contents (binary safe); empty, with one log line per name, when missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    Data getDataFromFile(const std::string& filename) const;

    // The per-user folder ($QIX_WRITABLE_PATH, else the XDG data folder + "qixgame/"), ending in
    // "/", created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Writes replace the file atomically.  A relative path is taken under the writable path.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const Data& data, const std::string& path) const;
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    // Forgets remembered lookups (after files were added or removed behind our back).
    void purgeCachedEntries() const;

private:
    FileUtils();
    std::string lookUp(const std::string& filename) const;
    std::string writeTarget(const std::string& path) const;
    bool readFile(const std::string& filename, std::string& out) const;
    void logOnce(const std::string& filename, const char* what) const;

    std::string _resourceRoot;
    std::string _writablePath;
    std::vector<std::string> _searchPaths;
    mutable std::mutex _mutex; // guards the caches: textures may be read from a loader thread
    mutable std::unordered_map<std::string, std::string> _found;
    mutable std::unordered_set<std::string> _missing; // a failed search costs a walk of every folder
    mutable std::set<std::string> _reported;
};

} // namespace cocos2d
