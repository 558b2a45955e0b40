/*
 * Empties SDL's own queue before adding the scripted events, then clears those so that each is
 * delivered once.
 */
#include "harness/scripted_input.h"

namespace glimmet::testing {

std::vector<SDL_Event> ScriptedInput::drain_events() {
    std::vector<SDL_Event> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        events.push_back(event);
    }
    events.insert(events.end(), queued.begin(), queued.end());
    queued.clear();
    drained_keys_ = keys;
    return events;
}

}  // namespace glimmet::testing
