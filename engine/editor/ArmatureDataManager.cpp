/*
 * Keeps a registry of armature descriptions by name, plus a second map from each name to the file
 * that registered it last. Adding a file parses it completely into a local before either map is
 * touched; removing one uses the second map to find its names. The two maps must change together.
 */
#include "editor/ArmatureDataManager.h"

#include "base/Director.h"
#include "base/ccLog.h"
#include "editor/LayoutBuilder.h"
#include "platform/FileUtils.h"

namespace cocostudio {
namespace {
ArmatureDataManager* s_manager = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    if (!s_manager) {
        s_manager = new ArmatureDataManager();
        // Outlives the instance, so a manager created again after a reset doesn't add a second
        // hook.
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            cocos2d::Director::addResetHook([] { ArmatureDataManager::destroyInstance(); });
        }
    }
    return s_manager;
}

void ArmatureDataManager::destroyInstance()
{
    delete s_manager;
    s_manager = nullptr;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath)
{
    cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(configFilePath);
    if (path.empty() || !files->isFileExist(path)) {
        cocos2d::log("ArmatureDataManager: armature file \"%s\" not found", configFilePath.c_str());
        return false;
    }
    cocos2d::editor::ArmatureFileDesc file;
    std::string error;
    if (!cocos2d::editor::parseArmatureFile(files->getStringFromFile(path), file, error)) {
        cocos2d::log("ArmatureDataManager: armature file \"%s\" is malformed: %s", configFilePath.c_str(),
                     error.c_str());
        return false;
    }
    cocos2d::editor::loadSheets(file.sheets);
    for (auto& armature : file.armatures) {
        _fileOfArmature[armature.name] = configFilePath;
        // Copied before the description, name included, is moved into the shared object.
        std::string name = armature.name;
        _armatures[name] = std::make_shared<const cocos2d::editor::ArmatureDesc>(std::move(armature));
    }
    return true;
}

// Compares the path as it was given to addArmatureFileInfo, not the resolved one, so the spelling
// must match. If files A and B both define "hero" and B came last, removing A leaves it
// registered. Armatures already created keep their description through their own shared pointer.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath)
{
    for (auto it = _fileOfArmature.begin(); it != _fileOfArmature.end();) {
        if (it->second == configFilePath) {
            _armatures.erase(it->first);
            it = _fileOfArmature.erase(it);
        } else {
            ++it;
        }
    }
}

std::shared_ptr<const cocos2d::editor::ArmatureDesc> ArmatureDataManager::getArmatureData(
    const std::string& name) const
{
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : it->second;
}

} // namespace cocostudio
