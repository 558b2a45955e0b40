/*
 * Answers each input question straight from SDL. Polling events is also what refreshes the key and
 * mouse state that the other calls read, so the events need draining first in a frame.
 */
#include "platform/input_source.h"

namespace glimmet {

void SdlInputSource::attach(SDL_Window* window) { window_ = window; }

std::vector<SDL_Event> SdlInputSource::drain_events() {
    std::vector<SDL_Event> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        events.push_back(event);
    }
    return events;
}

KeyStates SdlInputSource::key_states() {
    int count = 0;
    const Uint8* states = SDL_GetKeyboardState(&count);
    // KeyStates copies the array, which belongs to SDL and changes as later events are handled.
    return KeyStates(states, count);
}

Uint32 SdlInputSource::mouse_buttons() { return SDL_GetMouseState(nullptr, nullptr); }

SDL_Point SdlInputSource::pointer() {
    SDL_Point position{};
    SDL_GetMouseState(&position.x, &position.y);
    return position;
}

void SdlInputSource::move_pointer(SDL_Point position) { SDL_WarpMouseInWindow(window_, position.x, position.y); }

}  // namespace glimmet
