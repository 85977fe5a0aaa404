#pragma once
#include <functional>
#include <string>

namespace cocos2d {

// Writes one diagnostic line (printf format) to stderr and to the log file, and to the hook if set.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests capture log lines through this hook; an empty function removes it.
using LogHook = std::function<void(const std::string& line)>;
void setLogHook(LogHook hook);

} // namespace cocos2d

#define CCLOG(...) ::cocos2d::log(__VA_ARGS__)
