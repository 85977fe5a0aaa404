#pragma once
#include <string>

namespace cocos2d {

// The encipherment mode of game messages (the user setting "ISENCRYPT"), read anew on every call.
std::string netCipherMode();
// The socket-message key of the deployment.
std::string netCipherKey();

} // namespace cocos2d
