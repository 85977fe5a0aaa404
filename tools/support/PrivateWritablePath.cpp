/*
 * Gives the process a temporary writable folder through the environment and deletes it at normal
 * exit, unless a path is already set.
 */
#include "support/PrivateWritablePath.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string g_folder;

void removeFolder()
{
    std::error_code ignored;
    if (!g_folder.empty())
        std::filesystem::remove_all(g_folder, ignored);
}

} // namespace

void usePrivateWritablePath()
{
    if (const char* chosen = std::getenv("QIX_WRITABLE_PATH"); (chosen && *chosen) || !g_folder.empty())
        return;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qixtool-home-XXXXXX";
    // mkdtemp replaces the X characters in pattern itself; on failure the environment stays as it
    // was.
    if (!::mkdtemp(pattern.data()))
        return;
    g_folder = pattern + "/";
    ::setenv("QIX_WRITABLE_PATH", g_folder.c_str(), 1);
    std::atexit(removeFolder);
}
