#pragma once
#include <string>

namespace cocos2d {

// The per-user folder for settings, logs and downloads, ending in "/":
// $QIX_WRITABLE_PATH if set, else $XDG_DATA_HOME/qixgame/, else ~/.local/share/qixgame/.
// Computed without logging, so that the log itself can use it.  Does not create the folder.
std::string defaultUserDataDir();

// Creates the folder and its missing parents (mode 0700 for new ones); true if it exists afterwards.
bool makeDirectories(const std::string& path);

} // namespace cocos2d
