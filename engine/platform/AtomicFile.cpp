/*
 * Replaces a file as a whole, so a reader finds the old content or the new, not a mixture. The
 * bytes go to a temporary file, which is synced, closed and renamed over the target; a failure up
 * to then removes it and leaves the target untouched.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

namespace {
// Reads errno, so call it before another system call can change it.
bool fail(std::string* error, const std::string& what)
{
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}

bool writeAll(int fd, const unsigned char* p, size_t left)
{
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take only part: after 10 of 100 bytes, the next round sends the other 90.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here is not reported.
void syncFolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

bool writeFileAtomically(const std::string& path, const void* bytes, size_t size, std::string* error,
                         unsigned mode)
{
    if (path.empty() || path.back() == '/') {
        errno = EINVAL;
        return fail(error, "bad file name '" + path + "'");
    }
    // In the target's own folder, because rename cannot cross file systems.
    std::string tmp = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(error, "cannot create " + tmp);
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 &&
              writeAll(fd, static_cast<const unsigned char*>(bytes), size) && ::fsync(fd) == 0;
    // Kept aside because close and unlink may overwrite errno.
    std::string reason;
    if (!ok)
        fail(&reason, "cannot write " + tmp);
    if (::close(fd) != 0 && ok) {
        ok = false;
        fail(&reason, "cannot write " + tmp);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        fail(&reason, "cannot rename " + tmp + " to " + path);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        if (error)
            *error = reason;
        return false;
    }
    syncFolderOf(path);
    return true;
}

} // namespace cocos2d
