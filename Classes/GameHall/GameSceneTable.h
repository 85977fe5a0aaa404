#pragma once

#include <string>
#include <vector>

namespace cocos2d {
class Scene;
}

// What the scene switcher hands over to: for each target, the scene's maker and the sprite sheets
// to load first (each name stands for "name.png" and "name.plist").
struct SceneTarget {
    int target;
    cocos2d::Scene* (*createScene)();
    std::vector<std::string> sheets;
};

// The entry of `target`, or null when the switcher does not know it.
const SceneTarget* findSceneTarget(int target);
