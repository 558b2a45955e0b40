#include "platform/key_states.h"

#include <algorithm>

namespace glimmet {

SDL_Scancode scancode_for_key(SDL_Keycode key, SDL_Scancode layout_answer) {
    // A key that types no character carries its scancode in its key code, whatever the layout.
    // sdl2-compat on SDL3 asks the layout even for these and answers 0 for F1, F3, F11 and F12.
    if ((key & SDLK_SCANCODE_MASK) != 0) {
        const auto code = static_cast<SDL_Scancode>(key & ~SDLK_SCANCODE_MASK);
        return code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES ? code : SDL_SCANCODE_UNKNOWN;
    }
    if (layout_answer > SDL_SCANCODE_UNKNOWN && layout_answer < SDL_NUM_SCANCODES) {
        return layout_answer;
    }
    // A layout that places no key for it: the key in its US place.
    switch (key) {
        case SDLK_ESCAPE:
            return SDL_SCANCODE_ESCAPE;
        case SDLK_RETURN:
            return SDL_SCANCODE_RETURN;
        case SDLK_BACKSPACE:
            return SDL_SCANCODE_BACKSPACE;
        case SDLK_TAB:
            return SDL_SCANCODE_TAB;
        case SDLK_SPACE:
            return SDL_SCANCODE_SPACE;
        case SDLK_DELETE:
            return SDL_SCANCODE_DELETE;
        case SDLK_0:
            return SDL_SCANCODE_0;
        default:
            break;
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - SDLK_a));
    }
    if (key >= SDLK_1 && key <= SDLK_9) {
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key - SDLK_1));
    }
    return SDL_SCANCODE_UNKNOWN;
}

KeyStates::KeyStates(const Uint8* scancode_states, int count) {
    // A shorter source leaves the remaining keys released.
    const int usable = std::min(count, static_cast<int>(held_.size()));
    for (int code = 0; code < usable; ++code) {
        held_[static_cast<std::size_t>(code)] = scancode_states[code] != 0;
    }
}

bool KeyStates::held(SDL_Keycode key) const {
    const SDL_Scancode code = scancode_for_key(key, SDL_GetScancodeFromKey(key));
    return code != SDL_SCANCODE_UNKNOWN && held_[code];
}

void KeyStates::press(SDL_Keycode key) {
    const SDL_Scancode code = scancode_for_key(key, SDL_GetScancodeFromKey(key));
    if (code != SDL_SCANCODE_UNKNOWN) {
        held_[code] = true;
    }
}

}  // namespace glimmet
