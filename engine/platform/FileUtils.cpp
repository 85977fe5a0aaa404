/*
 * Turns resource names into full paths, reads those files whole, and writes or removes files under
 * the writable folder. Reads and existence checks share lookUp(), which remembers both hits and
 * misses under a mutex, so whatever changes the root, the search paths or the files on disk has to
 * purge those caches afterwards. Writes take another route: the name is resolved against the
 * writable folder without any search, and the bytes go out through writeFileAtomically(). Failures
 * are logged and reported by an empty result or false.
 */
#include "platform/FileUtils.h"

#include "base/ccLog.h"
#include "platform/AtomicFile.h"
#include "platform/UserDataDir.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

namespace {
FileUtils* g_instance = nullptr;

// An empty path stays empty, so putting it in front of "a.png" leaves a relative name instead of
// turning it into "/a.png".
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// stat() follows symbolic links, so a link to a regular file counts as a regular file.
bool statIs(const std::string& path, mode_t kind)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

std::string executableDir()
{
    std::string buf(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return "./";
    // readlink() writes no terminator, so its return value sets the length. A link to
    // "/opt/game/app" then yields "/opt/game/", with the slash kept.
    buf.resize(static_cast<size_t>(n));
    size_t slash = buf.rfind('/');
    return slash == std::string::npos ? "./" : buf.substr(0, slash + 1);
}

// One folder entry whose name equals `name` ignoring ASCII case; the smallest such name, so the
// choice does not depend on the order the folder lists its entries.
std::string caseInsensitiveEntry(const std::string& dir, const std::string& name)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return {};
    std::string best;
    while (const dirent* e = ::readdir(d)) {
        // Names compare byte by byte, and capitals sort before small letters in ASCII: of "a.png"
        // and "A.png", the second is chosen whatever order readdir() gives.
        if (::strcasecmp(e->d_name, name.c_str()) == 0 && (best.empty() || best > e->d_name))
            best = e->d_name;
    }
    ::closedir(d);
    return best;
}

// `rel` under `base` when it names a regular file exactly.
std::string exactUnder(const std::string& base, const std::string& rel)
{
    std::string path = withSlash(base) + rel;
    return statIs(path, S_IFREG) ? path : std::string();
}

// `rel` under `base`, following each folder and the file name exactly when it exists, else by a
// name differing only in case.  Empty when nothing fits or the result is not a regular file.
std::string caseFoldedUnder(const std::string& base, const std::string& rel)
{
    std::string path = base;
    size_t pos = 0;
    while (pos <= rel.size()) {
        size_t slash = rel.find('/', pos);
        if (slash == std::string::npos)
            slash = rel.size();
        // Takes one component per pass and skips empty ones, so "img//a.png" is walked as "img"
        // and then "a.png".
        std::string part = rel.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty())
            continue;
        std::string exact = withSlash(path) + part;
        struct stat st {};
        // The exact spelling is tried at each level first, so the folder is listed only for a
        // component that does not exist as written.
        if (part == "." || part == ".." || ::stat(exact.c_str(), &st) == 0) {
            path = exact;
            continue;
        }
        std::string other = caseInsensitiveEntry(path, part);
        if (other.empty())
            return {};
        path = withSlash(path) + other;
    }
    // The walk accepts anything that exists, so only this test keeps a folder from being returned
    // as a file.
    return statIs(path, S_IFREG) ? path : std::string();
}
} // namespace

FileUtils* FileUtils::getInstance()
{
    if (!g_instance)
        g_instance = new FileUtils();
    return g_instance;
}

// The next getInstance() builds a fresh object, which reads the environment again and has no
// search paths or remembered lookups.
void FileUtils::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

FileUtils::FileUtils()
{
    const char* over = std::getenv("QIX_RESOURCES");
    // A variable that is set but empty counts as unset.
    _resourceRoot = withSlash(over && *over ? over : executableDir() + "Resources");
    _writablePath = defaultUserDataDir();
}

void FileUtils::setResourceRoot(const std::string& path)
{
    _resourceRoot = withSlash(path.empty() ? "./" : path);
    purgeCachedEntries();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    _searchPaths = paths;
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    if (front)
        _searchPaths.insert(_searchPaths.begin(), path);
    else
        _searchPaths.push_back(path);
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // _reported is left alone, so a name that was already logged stays quiet after a purge.
    _found.clear();
    _missing.clear();
}

// Answers from the caches when it can, otherwise searches the disk and stores the outcome. The
// mutex is not held during the search, so slow disk access does not block other threads; two
// threads may then search for the same name, and the second insert changes nothing.
std::string FileUtils::lookUp(const std::string& filename) const
{
    if (filename.empty())
        return {};
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _found.find(filename);
        if (it != _found.end())
            return it->second;
        if (_missing.count(filename))
            return {};
    }
    // Each candidate is (base folder, name below it), in search order.  An exact match anywhere
    // wins over a case variant; the slower case-folding pass runs only when none matched exactly.
    std::vector<std::pair<std::string, std::string>> candidates;
    if (isAbsolutePath(filename)) {
        // The leading slash moves into the base, so the case-folding pass can correct every folder
        // of an absolute name, starting from "/".
        candidates.emplace_back("/", filename.substr(1));
    } else {
        // The search path goes into the second half of the pair so that its own folders are
        // case-folded too: path "Images" and file "a.png" become the root and "Images/a.png".
        for (const std::string& sp : _searchPaths) {
            if (isAbsolutePath(sp))
                candidates.emplace_back("/", withSlash(sp.substr(1)) + filename);
            else
                candidates.emplace_back(_resourceRoot, withSlash(sp) + filename);
        }
        candidates.emplace_back(_resourceRoot, filename);
    }
    std::string result;
    for (const auto& [base, rel] : candidates) {
        if (!(result = exactUnder(base, rel)).empty())
            break;
    }
    if (result.empty()) {
        for (const auto& [base, rel] : candidates) {
            if (!(result = caseFoldedUnder(base, rel)).empty())
                break;
        }
    }
    std::lock_guard<std::mutex> lock(_mutex);
    if (result.empty())
        _missing.insert(filename);
    else
        _found.emplace(filename, result);
    return result;
}

void FileUtils::logOnce(const std::string& filename, const char* what) const
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The key is the name alone, so a file first reported as not found is not logged again if
        // it later fails to open.
        if (!_reported.insert(filename).second)
            return;
    }
    log("FileUtils: %s: %s", what, filename.c_str());
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    std::string path = lookUp(filename);
    if (path.empty())
        logOnce(filename, "no file found");
    return path;
}

bool FileUtils::isFileExist(const std::string& filename) const { return !lookUp(filename).empty(); }

// Unlike a file lookup, this needs the exact letter case and asks the disk on each call.
bool FileUtils::isDirectoryExist(const std::string& path) const
{
    if (isAbsolutePath(path))
        return statIs(path, S_IFDIR);
    for (const std::string& sp : _searchPaths) {
        std::string base = isAbsolutePath(sp) ? withSlash(sp) : _resourceRoot + withSlash(sp);
        if (statIs(base + path, S_IFDIR))
            return true;
    }
    return statIs(_resourceRoot + path, S_IFDIR);
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const
{
    out.clear();
    std::string path = lookUp(filename);
    if (path.empty()) {
        logOnce(filename, "no file found");
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logOnce(filename, "cannot open");
        return false;
    }
    // Reserved once, so a large file is not copied again each time the string grows.
    struct stat st {};
    // The size only sets the reservation; the loop below reads until end of file, so a wrong or
    // unavailable size does not cut the contents.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(out.size() + static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            // Drops what was read so far, so a caller that ignores the result does not mistake
            // part of a file for the whole.
            out.clear();
            logOnce(filename, "cannot read");
            return false;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// A failed read and an empty file both give an empty text; isFileExist() can tell a missing file
// from an empty one.
std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string text;
    readFile(filename, text);
    return text;
}

Data FileUtils::getDataFromFile(const std::string& filename) const
{
    std::string bytes;
    readFile(filename, bytes);
    return Data(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string FileUtils::getWritablePath() const
{
    // Runs on each call, so a folder deleted while the program runs is made again. The path is
    // returned even when that fails, and the later write then reports its own error.
    if (!makeDirectories(_writablePath))
        log("FileUtils: cannot create the writable folder %s", _writablePath.c_str());
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    _writablePath = path.empty() ? defaultUserDataDir() : withSlash(path);
}

std::string FileUtils::writeTarget(const std::string& path) const
{
    // Only a relative path goes through getWritablePath() and so creates the writable folder; the
    // parents of an absolute path are not created here.
    return isAbsolutePath(path) ? path : getWritablePath() + path;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const
{
    std::string target = writeTarget(path);
    std::string error;
    if (!writeFileAtomically(target, text.data(), text.size(), &error)) {
        log("FileUtils: %s", error.c_str());
        return false;
    }
    // The written name may be remembered as missing from an earlier search, and without the purge
    // it would stay unfindable.
    purgeCachedEntries();
    return true;
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path) const
{
    std::string target = writeTarget(path);
    std::string error;
    if (!writeFileAtomically(target, data.getBytes(), data.getSize(), &error)) {
        log("FileUtils: %s", error.c_str());
        return false;
    }
    purgeCachedEntries();
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const
{
    std::string target = isAbsolutePath(path) ? path : getWritablePath() + path;
    if (makeDirectories(target))
        return true;
    log("FileUtils: cannot create the folder %s: %s", target.c_str(), std::strerror(errno));
    return false;
}

bool FileUtils::removeFile(const std::string& path) const
{
    std::string target = writeTarget(path);
    // A file that is already gone counts as a failure, is logged and returns false.
    if (::unlink(target.c_str()) != 0) {
        log("FileUtils: cannot remove %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    purgeCachedEntries();
    return true;
}

} // namespace cocos2d
