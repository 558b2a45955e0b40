// Events as SDL queues them, for the code that reads them.
#pragma once

#include <SDL.h>

namespace glimmet::testing {

// A press (SDL_MOUSEBUTTONDOWN) or a release (SDL_MOUSEBUTTONUP) of one button at a window position.
inline SDL_Event mouse_button_event(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// A key pressed (SDL_KEYDOWN) or let go (SDL_KEYUP).
inline SDL_Event key_event(Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

}  // namespace glimmet::testing
