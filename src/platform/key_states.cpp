/*
 * Keeps a snapshot of the keyboard by scancode and translates a key code at each lookup, so the
 * layout in force at that moment decides which entry is read.
 */
#include "platform/key_states.h"

#include <algorithm>

namespace glimmet {

KeyStates::KeyStates(const Uint8* scancode_states, int count) {
    // A shorter source leaves the remaining keys released.
    const int usable = std::min(count, static_cast<int>(held_.size()));
    for (int code = 0; code < usable; ++code) {
        held_[static_cast<std::size_t>(code)] = scancode_states[code] != 0;
    }
}

bool KeyStates::held(SDL_Keycode key) const {
    const SDL_Scancode code = SDL_GetScancodeFromKey(key);
    // A key the layout does not have maps to the unknown scancode and reads as released.
    return code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES && held_[code];
}

void KeyStates::press(SDL_Keycode key) {
    const SDL_Scancode code = SDL_GetScancodeFromKey(key);
    if (code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES) {
        held_[code] = true;
    }
}

}  // namespace glimmet
