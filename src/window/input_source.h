#pragma once

#include "platform/key_states.h"
#include "window/frame_view.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace glimmet {

// Where a frame's input comes from and where a pointer move goes. The game asks
// SDL; tests play a script. Every position is in frame pixels.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void attach(SDL_Window* window) = 0;
    virtual std::vector<SDL_Event> drain_events() = 0;
    virtual KeyStates key_states() = 0;
    virtual Uint32 mouse_buttons() = 0;  // SDL_BUTTON(…) mask
    virtual SDL_Point pointer() = 0;
    virtual void move_pointer(SDL_Point position) = 0;
};

// SDL's input, with window positions mapped to the frame as the window shows it.
class SdlInputSource : public InputSource {
public:
    void attach(SDL_Window* window) override;
    std::vector<SDL_Event> drain_events() override;
    KeyStates key_states() override;
    Uint32 mouse_buttons() override;
    SDL_Point pointer() override;
    void move_pointer(SDL_Point position) override;

private:
    [[nodiscard]] FrameView view() const;
    void map_to_frame(SDL_Event& event) const;

    SDL_Window* window_ = nullptr;
    // Where the game last put the pointer, until new motion arrives: SDL learns of a
    // warp only at a later drain, and a scaled window would round the position.
    std::optional<SDL_Point> set_;
    // Warps whose own motion events have not come back yet, oldest first, in window
    // pixels: such an echo is no new motion.
    std::vector<SDL_Point> pending_warps_;
    [[nodiscard]] bool is_echo_of_warp(const SDL_MouseMotionEvent& motion);
};

}  // namespace glimmet
