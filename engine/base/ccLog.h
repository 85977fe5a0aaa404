#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace cocos2d {

// Writes one diagnostic line (printf format) to stderr, to the log file, and to the hook if set.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests capture log lines through this hook; an empty function removes it.
using LogHook = std::function<void(const std::string& line)>;
void setLogHook(LogHook hook);

// The log file: "qixgame.log" in the per-user data folder unless set here (empty = that default).
// Lines carry a time stamp there.  When the file grows past the limit it is renamed to
// "<file>.1" (replacing the older one) and a new file is started.
void setLogFile(const std::string& path);
std::string getLogFile();
void setLogFileLimit(size_t bytes);

} // namespace cocos2d

#define CCLOG(...) ::cocos2d::log(__VA_ARGS__)
