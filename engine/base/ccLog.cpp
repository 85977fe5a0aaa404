#include "base/ccLog.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace cocos2d {

namespace {
LogHook& hook()
{
    static LogHook h;
    return h;
}
} // namespace

void setLogHook(LogHook h) { hook() = std::move(h); }

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    std::fprintf(stderr, "%s\n", line.c_str());
    if (hook())
        hook()(line);
}

} // namespace cocos2d
