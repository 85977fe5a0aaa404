#include "CipherSettings.h"

#include "common/DeploymentKeys.h"
#if __has_include("common/GameConfig.h")
#include "common/GameConfig.h"
#define QIX_HAVE_GAME_CONFIG 1
#endif

namespace cocos2d {

std::string netCipherMode()
{
#ifdef QIX_HAVE_GAME_CONFIG
    return GameConfig::getInstance()->getIsEncrypt();
#else
    return "0"; // the settings store's default until the user settings are built
#endif
}

std::string netCipherKey() { return DeploymentKeys::socketMessageKey(); }

} // namespace cocos2d
