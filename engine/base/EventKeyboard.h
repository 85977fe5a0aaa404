/*
 * Carries one key press or release as an Event: the key code and the direction are fixed at
 * construction and can only be read afterwards. The codes are plain integers which handlers may
 * compare as numbers, so renumbering an entry changes what those handlers react to. Entries
 * without a value count on from the one before, which makes the position of a line part of its
 * meaning.
 */
#pragma once

#include "base/Event.h"

namespace cocos2d {

class EventKeyboard : public Event {
public:
    // Handlers compare these codes numerically too: 6 is Escape (also the back key), 8 Tab,
    // 164 Enter (the main Return key).
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_PAUSE = 1,
        KEY_SCROLL_LOCK = 2,
        KEY_PRINT = 3,
        KEY_SYSREQ = 4,
        KEY_BREAK = 5,
        KEY_ESCAPE = 6,
        // Same value as KEY_ESCAPE, so a handler cannot tell the two apart, and a switch that
        // lists both as cases does not compile.
        KEY_BACK = 6,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
        KEY_BACK_TAB = 9,
        KEY_CAPS_LOCK = 11,
        KEY_SHIFT = 12,
        KEY_LEFT_SHIFT = 12,
        KEY_RIGHT_SHIFT = 13,
        KEY_CTRL = 14,
        KEY_LEFT_CTRL = 14,
        KEY_RIGHT_CTRL = 15,
        KEY_ALT = 16,
        KEY_LEFT_ALT = 16,
        KEY_RIGHT_ALT = 17,
        KEY_MENU = 18,
        KEY_INSERT = 20,
        KEY_HOME = 21,
        KEY_PG_UP = 22,
        KEY_DELETE = 23,
        KEY_END = 24,
        KEY_PG_DOWN = 25,
        KEY_LEFT_ARROW = 26,
        KEY_RIGHT_ARROW = 27,
        KEY_UP_ARROW = 28,
        KEY_DOWN_ARROW = 29,
        KEY_NUM_LOCK = 30,
        KEY_KP_PLUS = 31,
        KEY_KP_MINUS = 32,
        KEY_KP_MULTIPLY = 33,
        KEY_KP_DIVIDE = 34,
        KEY_KP_ENTER = 35,
        // The function keys count up from here to KEY_F12 = 58, directly below KEY_SPACE = 59; an
        // entry inserted between them would shift the later ones.
        KEY_F1 = 47,
        KEY_F2,
        KEY_F3,
        KEY_F4,
        KEY_F5,
        KEY_F6,
        KEY_F7,
        KEY_F8,
        KEY_F9,
        KEY_F10,
        KEY_F11,
        KEY_F12,
        KEY_SPACE = 59,
        KEY_APOSTROPHE = 66,
        KEY_COMMA = 71,
        KEY_MINUS = 72,
        KEY_PERIOD = 73,
        KEY_SLASH = 74,
        // The digits are consecutive, KEY_0 = 76 to KEY_9 = 85, so code - 76 gives the digit.
        KEY_0 = 76,
        KEY_1,
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_6,
        KEY_7,
        KEY_8,
        KEY_9,
        KEY_SEMICOLON = 87,
        KEY_EQUAL = 89,
        KEY_LEFT_BRACKET = 94,
        KEY_BACK_SLASH = 95,
        KEY_RIGHT_BRACKET = 96,
        KEY_GRAVE = 98,
        // The letters run without a gap from 124 to KEY_Z = 149.
        KEY_A = 124,
        KEY_B,
        KEY_C,
        KEY_D,
        KEY_E,
        KEY_F,
        KEY_G,
        KEY_H,
        KEY_I,
        KEY_J,
        KEY_K,
        KEY_L,
        KEY_M,
        KEY_N,
        KEY_O,
        KEY_P,
        KEY_Q,
        KEY_R,
        KEY_S,
        KEY_T,
        KEY_U,
        KEY_V,
        KEY_W,
        KEY_X,
        KEY_Y,
        KEY_Z,
        KEY_ENTER = 164,
        KEY_RETURN = 164,
    };

    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed)
    {
    }

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _isPressed; }

private:
    KeyCode _keyCode;
    bool _isPressed;
};

} // namespace cocos2d
