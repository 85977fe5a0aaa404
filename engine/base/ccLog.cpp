#include "base/ccLog.h"

#include "platform/UserDataDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace cocos2d {

namespace {
constexpr size_t kDefaultLimit = 1024 * 1024;

struct LogState {
    std::mutex mutex; // the HTTP worker may log too
    LogHook hook;
    std::string file;  // empty = default
    std::FILE* out = nullptr;
    std::string openPath;
    size_t size = 0;
    size_t limit = kDefaultLimit;
    bool failed = false; // do not retry a file that cannot be opened on every line
    bool regular = false; // only a regular file is narrowed and rotated, never a device or a pipe
    std::time_t stampTime = -1;
    char stamp[32] = "";
};

LogState& state()
{
    static LogState* s = new LogState(); // never destroyed: logging may happen during exit
    return *s;
}

std::string currentPath(const LogState& s)
{
    return s.file.empty() ? defaultUserDataDir() + "qixgame.log" : s.file;
}

void closeFile(LogState& s)
{
    if (s.out)
        std::fclose(s.out);
    s.out = nullptr;
    s.openPath.clear();
    s.failed = false;
}

bool openFile(LogState& s)
{
    std::string path = currentPath(s);
    if (s.out && s.openPath == path)
        return true;
    if (s.failed)
        return false;
    closeFile(s);
    size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        makeDirectories(path.substr(0, slash));
    // The log names accounts and addresses: it is the user's alone, like the settings.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    struct stat st {};
    s.regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (s.regular)
        ::fchmod(fd, 0600); // a log left readable by an older version is narrowed too
    s.out = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    if (!s.out) {
        if (fd >= 0)
            ::close(fd);
        s.failed = true;
        return false;
    }
    s.size = s.regular ? static_cast<size_t>(st.st_size) : 0;
    s.openPath = path;
    return true;
}

void appendToFile(LogState& s, const std::string& line)
{
    if (!openFile(s))
        return;
    // The stamp is written once a second, however many lines that second logs.
    const std::time_t now = std::time(nullptr);
    if (now != s.stampTime) {
        s.stampTime = now;
        s.stamp[0] = '\0';
        std::tm tm {};
        if (localtime_r(&now, &tm))
            std::strftime(s.stamp, sizeof s.stamp, "%Y-%m-%d %H:%M:%S ", &tm);
    }
    int n = std::fprintf(s.out, "%s%s\n", s.stamp, line.c_str());
    std::fflush(s.out);
    if (n > 0)
        s.size += static_cast<size_t>(n);
    // Renaming "/dev/null" away (the tools log there) would leave a plain file in its place.
    if (s.regular && s.size >= s.limit) {
        std::string path = s.openPath;
        closeFile(s);
        std::rename(path.c_str(), (path + ".1").c_str());
    }
}
} // namespace

void setLogHook(LogHook h)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.hook = std::move(h);
}

void setLogFile(const std::string& path)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    closeFile(s);
    s.file = path;
}

std::string getLogFile()
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return currentPath(s);
}

void setLogFileLimit(size_t bytes)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.limit = bytes ? bytes : kDefaultLimit;
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Most lines fit the stack buffer and are formatted once.
    char shortLine[256];
    int n = std::vsnprintf(shortLine, sizeof shortLine, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0 && static_cast<size_t>(n) < sizeof shortLine) {
        line.assign(shortLine, static_cast<size_t>(n));
    } else if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);

    LogState& s = state();
    LogHook hook;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        std::fprintf(stderr, "%s\n", line.c_str());
        appendToFile(s, line);
        hook = s.hook;
    }
    // Called outside the lock, so a hook may log or change the hook itself.
    if (hook)
        hook(line);
}

} // namespace cocos2d
