#pragma once
#include <string>

namespace cocos2d {

class Renderer;

// Which SDL renderer draws: its name ("software", "opengl", ...), and whether the system
// accelerates it.
std::string rendererBackendName(const Renderer* renderer);
bool rendererIsAccelerated(const Renderer* renderer);

} // namespace cocos2d
