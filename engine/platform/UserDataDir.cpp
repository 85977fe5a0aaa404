/*
 * Chooses the folder for the user's data from the environment and creates folder paths. Choosing
 * touches no folder, so a caller creates the result with makeDirectories before writing there.
 */
#include "platform/UserDataDir.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

namespace {
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string homeDir()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // Without a usable HOME the password database supplies the folder.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return {};
}

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

std::string defaultUserDataDir()
{
    if (const char* over = std::getenv("QIX_WRITABLE_PATH"); over && *over)
        return withSlash(over);
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return withSlash(xdg) + "qixgame/";
    std::string home = homeDir();
    if (!home.empty())
        return withSlash(home) + ".local/share/qixgame/";
    return "/tmp/qixgame-" + std::to_string(getuid()) + "/";
}

bool makeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    // Makes each parent before its child: "/a/b/" tries "/a", then "/a/b", and skips the last
    // prefix because it ends in a slash. Starting at 1 leaves out the root.
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/')
            continue;
        std::string part = path.substr(0, pos);
        if (part.empty() || part.back() == '/')
            continue;
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also reported for a plain file of that name, so the end result is checked.
    return isDirectory(path);
}

} // namespace cocos2d
