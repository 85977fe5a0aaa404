#pragma once

#include <SDL.h>

#include "base/EventKeyboard.h"

namespace cocos2d {

// SDL key to the engine's key code; KEY_NONE for keys the engine does not name.
EventKeyboard::KeyCode keyCodeFromSDL(SDL_Keycode key);
// SDL mouse button to the engine's button number (0 left, 1 right, 2 middle, 3 and 4 the side
// buttons); -1 for others.
int mouseButtonFromSDL(Uint8 button);

} // namespace cocos2d
