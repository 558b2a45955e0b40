#include "window/window_surface.h"

#include "platform/sdl_handles.h"

#include <string>

namespace glimmet {

void ready_window_surface(SDL_Window* window) {
    // A pixel format SDL has no name for is one its own framebuffer cannot draw in.
    const bool deep_colour = SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_UNKNOWN;
    if (deep_colour) {
        // Above the session's default, below the environment's word.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_NORMAL);
    }
    if (SDL_GetWindowSurface(window) == nullptr) {
        const std::string reason = SDL_GetError();
        fail("the game window has no surface to draw in",
             (reason + (deep_colour ? " (this screen's pixel format needs SDL_FRAMEBUFFER_ACCELERATION=1)" : ""))
                 .c_str());
    }
}

}  // namespace glimmet
