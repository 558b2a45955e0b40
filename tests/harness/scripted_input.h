#pragma once

#include "window/input_source.h"

#include <vector>

namespace glimmet::testing {

// Input played from a script: the test sets what is held and where the pointer
// is, and queues the events of the next frame. Real SDL events (such as virtual
// joysticks being attached) still arrive, ahead of the scripted ones.
class ScriptedInput : public InputSource {
public:
    void attach(SDL_Window* window) override { window_ = window; }
    std::vector<SDL_Event> drain_events() override;
    // As SDL's keyboard state, the keys held are taken up when the events are drained.
    KeyStates key_states() override { return drained_keys_; }
    Uint32 mouse_buttons() override { return buttons; }
    SDL_Point pointer() override { return pointer_at; }
    void move_pointer(SDL_Point position) override {
        pointer_at = position;
        moves.push_back(position);
    }

    std::vector<SDL_Event> queued;  // delivered with the next frame, then dropped
    KeyStates keys;
    Uint32 buttons = 0;
    SDL_Point pointer_at{0, 0};
    std::vector<SDL_Point> moves;  // every pointer move the game asked for

private:
    SDL_Window* window_ = nullptr;
    KeyStates drained_keys_;
};

}  // namespace glimmet::testing
