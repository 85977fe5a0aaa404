#pragma once
#include "math/Geometry.h"
#include "renderer/Image.h"

#include <string>

namespace cocos2d {

class Texture2D;

// What is drawn for an image or frame that cannot be found: a tinted rectangle with a border and
// the short name of the missing image, so every screen stays legible without art.
namespace missingart {

constexpr int kDefaultSize = 64;

// "a/b/button_ok.png" -> "button_ok".
std::string shortName(const std::string& name);
Image drawPlaceholder(const std::string& name, int width = kDefaultSize, int height = kDefaultSize);
// One shared texture per missing name (default size).  Logs the name the first time.
Texture2D* placeholderTexture(const std::string& name);
// The same drawn at a given size (a layout's), so its label is not stretched.
Texture2D* placeholderTexture(const std::string& name, int width, int height);
bool isPlaceholder(const Texture2D* texture);
// Logs "missing image: <name>" once per name.
void reportMissing(const std::string& name);
// Drops the shared placeholder textures and the memory of logged names (tests).
void reset();

} // namespace missingart

} // namespace cocos2d
