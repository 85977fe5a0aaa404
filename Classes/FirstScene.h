#pragma once

namespace cocos2d {
class Scene;
}

// The scene the program starts with.
cocos2d::Scene* createFirstScene();
