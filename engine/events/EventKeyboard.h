/*
 * Carries one key code and its direction to keyboard listeners. Both are set at construction and
 * have no setters, so a press and its release are two separate events.
 */
#pragma once

#include "engine/events/Event.h"

namespace eng {

// A key going down or up. The device back key is the escape key.
class EventKeyboard : public Event {
public:
    enum class KeyCode {
        KEY_NONE,
        KEY_PAUSE,
        KEY_BACKSPACE,
        KEY_TAB,
        KEY_RETURN,
        KEY_ESCAPE,
        // Same value as KEY_ESCAPE, so a switch cannot list both names as cases. KEY_MENU simply
        // takes the next value after it.
        KEY_BACK = KEY_ESCAPE,
        KEY_MENU,
        KEY_ENTER,
        KEY_SPACE,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,
        KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
        KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
        KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
        KEY_VOLUME_UP,
        KEY_VOLUME_DOWN,
    };

    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), m_keyCode(keyCode), m_isPressed(isPressed) {}

    KeyCode getKeyCode() const { return m_keyCode; }
    bool isPressed() const { return m_isPressed; }

private:
    KeyCode m_keyCode;
    bool m_isPressed;
};

} // namespace eng
