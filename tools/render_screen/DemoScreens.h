#pragma once
#include "2d/Scene.h"

#include <string>
#include <vector>

// Node trees the screen renderer knows by name.
namespace demo {

std::vector<std::string> screenNames();
// A new scene showing the screen; null for an unknown name.
cocos2d::Scene* buildScreen(const std::string& name, float width, float height);

} // namespace demo
