#pragma once

#include <string>

struct SDL_Surface;

namespace cocos2d {

// The picture the window shows as the program's icon: the file "icon.png" at the top of the
// resources when it is there and readable, else a small emblem drawn here (a gold Q on a green
// disc). The caller frees the surface with SDL_FreeSurface.
namespace windowicon {

constexpr int kEmblemSize = 32;
constexpr const char* kIconFile = "icon.png";

SDL_Surface* createIconSurface();
// The icon file of a resource folder (with or without its trailing slash), or null.
SDL_Surface* loadIconFile(const std::string& resourceRoot);
SDL_Surface* drawEmblem(int size = kEmblemSize);

} // namespace windowicon

} // namespace cocos2d
