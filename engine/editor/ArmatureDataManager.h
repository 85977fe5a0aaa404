#pragma once
#include "editor/ArmatureData.h"

#include <map>
#include <memory>
#include <string>

namespace cocostudio {

// Armature definitions by name, read from armature files (".ExportJson", docs/layouts.md).
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Reads the file (found through the search paths), loads the sprite sheets it names and
    // registers its armatures; a name registered again is replaced. A missing or malformed file
    // is logged and changes nothing. False then.
    bool addArmatureFileInfo(const std::string& configFilePath);
    void removeArmatureFileInfo(const std::string& configFilePath);

    // Null when no armature of that name is registered.
    std::shared_ptr<const cocos2d::editor::ArmatureDesc> getArmatureData(const std::string& name) const;

private:
    ArmatureDataManager() = default;

    std::map<std::string, std::shared_ptr<const cocos2d::editor::ArmatureDesc>> _armatures;
    std::map<std::string, std::string> _fileOfArmature;
};

} // namespace cocostudio
