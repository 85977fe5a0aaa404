/*
 * Translates SDL input codes into the engine's own numbering, one function for keys and one for
 * mouse buttons. Both are pure lookups with no shared state, so they can be called in any order.
 * Letters, top-row digits and F1 to F12 are shifted by an offset, the remaining keys go through a
 * switch, and whatever has no entry comes back as a "none" value for the caller to test.
 */
#include "platform/SDLInputMap.h"

namespace cocos2d {

using KeyCode = EventKeyboard::KeyCode;

EventKeyboard::KeyCode keyCodeFromSDL(SDL_Keycode key)
{
    // SDL gives letter keys their lower-case ASCII codes, so the distance from SDLK_a is the
    // letter's index: SDLK_c gives KEY_A + 2. This works only while KEY_A to KEY_Z stay
    // consecutive and in alphabetical order in the engine's enum.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    // The same offset rule needs KEY_0 to KEY_9 to be consecutive. Keypad digits have other SDL
    // codes and do not match here.
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key - SDLK_0));
    // SDL numbers F1 to F12 without a gap; F13 and above lie elsewhere, miss this range and end as
    // KEY_NONE.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_F1) + (key - SDLK_F1));
    switch (key) {
    // The platform's Back key is treated as Escape, so one handler serves both.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::KEY_ESCAPE;
    case SDLK_BACKSPACE:
        return KeyCode::KEY_BACKSPACE;
    case SDLK_TAB:
        return KeyCode::KEY_TAB;
    case SDLK_RETURN:
    case SDLK_RETURN2:
        return KeyCode::KEY_ENTER;
    case SDLK_KP_ENTER:
        return KeyCode::KEY_KP_ENTER;
    case SDLK_PAUSE:
        return KeyCode::KEY_PAUSE;
    case SDLK_SCROLLLOCK:
        return KeyCode::KEY_SCROLL_LOCK;
    case SDLK_PRINTSCREEN:
        return KeyCode::KEY_PRINT;
    case SDLK_SYSREQ:
        return KeyCode::KEY_SYSREQ;
    case SDLK_CAPSLOCK:
        return KeyCode::KEY_CAPS_LOCK;
    case SDLK_LSHIFT:
        return KeyCode::KEY_LEFT_SHIFT;
    case SDLK_RSHIFT:
        return KeyCode::KEY_RIGHT_SHIFT;
    case SDLK_LCTRL:
        return KeyCode::KEY_LEFT_CTRL;
    case SDLK_RCTRL:
        return KeyCode::KEY_RIGHT_CTRL;
    case SDLK_LALT:
        return KeyCode::KEY_LEFT_ALT;
    case SDLK_RALT:
        return KeyCode::KEY_RIGHT_ALT;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return KeyCode::KEY_MENU;
    case SDLK_INSERT:
        return KeyCode::KEY_INSERT;
    case SDLK_HOME:
        return KeyCode::KEY_HOME;
    case SDLK_PAGEUP:
        return KeyCode::KEY_PG_UP;
    case SDLK_DELETE:
        return KeyCode::KEY_DELETE;
    case SDLK_END:
        return KeyCode::KEY_END;
    case SDLK_PAGEDOWN:
        return KeyCode::KEY_PG_DOWN;
    case SDLK_LEFT:
        return KeyCode::KEY_LEFT_ARROW;
    case SDLK_RIGHT:
        return KeyCode::KEY_RIGHT_ARROW;
    case SDLK_UP:
        return KeyCode::KEY_UP_ARROW;
    case SDLK_DOWN:
        return KeyCode::KEY_DOWN_ARROW;
    case SDLK_NUMLOCKCLEAR:
        return KeyCode::KEY_NUM_LOCK;
    case SDLK_KP_PLUS:
        return KeyCode::KEY_KP_PLUS;
    case SDLK_KP_MINUS:
        return KeyCode::KEY_KP_MINUS;
    case SDLK_KP_MULTIPLY:
        return KeyCode::KEY_KP_MULTIPLY;
    case SDLK_KP_DIVIDE:
        return KeyCode::KEY_KP_DIVIDE;
    case SDLK_SPACE:
        return KeyCode::KEY_SPACE;
    case SDLK_QUOTE:
        return KeyCode::KEY_APOSTROPHE;
    case SDLK_COMMA:
        return KeyCode::KEY_COMMA;
    case SDLK_MINUS:
        return KeyCode::KEY_MINUS;
    case SDLK_PERIOD:
        return KeyCode::KEY_PERIOD;
    case SDLK_SLASH:
        return KeyCode::KEY_SLASH;
    case SDLK_SEMICOLON:
        return KeyCode::KEY_SEMICOLON;
    case SDLK_EQUALS:
        return KeyCode::KEY_EQUAL;
    case SDLK_LEFTBRACKET:
        return KeyCode::KEY_LEFT_BRACKET;
    case SDLK_BACKSLASH:
        return KeyCode::KEY_BACK_SLASH;
    case SDLK_RIGHTBRACKET:
        return KeyCode::KEY_RIGHT_BRACKET;
    case SDLK_BACKQUOTE:
        return KeyCode::KEY_GRAVE;
    default:
        return KeyCode::KEY_NONE;
    }
}

// SDL counts left, middle, right as 1, 2, 3, so subtracting one would swap right and middle; hence
// the explicit table.
int mouseButtonFromSDL(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

} // namespace cocos2d
