#pragma once

#include "platform/key_states.h"

#include <SDL.h>

#include <vector>

namespace glimmet {

// Where a frame's input comes from and where a pointer move goes. The game asks
// SDL; tests play a script.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void attach(SDL_Window* window) = 0;
    virtual std::vector<SDL_Event> drain_events() = 0;
    virtual KeyStates key_states() = 0;
    virtual Uint32 mouse_buttons() = 0;  // SDL_BUTTON(…) mask
    virtual SDL_Point pointer() = 0;     // window pixels
    virtual void move_pointer(SDL_Point position) = 0;
};

class SdlInputSource : public InputSource {
public:
    void attach(SDL_Window* window) override;
    std::vector<SDL_Event> drain_events() override;
    KeyStates key_states() override;
    Uint32 mouse_buttons() override;
    SDL_Point pointer() override;
    void move_pointer(SDL_Point position) override;

private:
    SDL_Window* window_ = nullptr;
};

}  // namespace glimmet
