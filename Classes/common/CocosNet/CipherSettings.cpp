/*
 * Forwards the current message cipher mode and key from the settings and deployment file.
 */
#include "CipherSettings.h"

#include "common/DeploymentKeys.h"
#include "common/GameConfig.h"

namespace cocos2d {

std::string netCipherMode() { return GameConfig::getInstance()->getIsEncrypt(); }

std::string netCipherKey() { return DeploymentKeys::socketMessageKey(); }

} // namespace cocos2d
