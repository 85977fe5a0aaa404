#pragma once
#include "2d/Node.h"

#include <string>
#include <vector>

// Node trees the screen renderer knows by name.
namespace demo {

std::vector<std::string> screenNames();
// Null for an unknown name.
cocos2d::Node* buildScreen(const std::string& name, float width, float height);

} // namespace demo
