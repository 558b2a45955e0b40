#include "window/window_surface.h"

#include "platform/sdl_handles.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace glimmet {

namespace {

// SDL's drivers that have no window framebuffer of their own: only SDL's texture
// framebuffer draws a window surface there.
bool driver_without_framebuffer() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "wayland") == 0 || std::strcmp(driver, "kmsdrm") == 0);
}

}  // namespace

void ready_window_surface(SDL_Window* window) {
    // A pixel format SDL has no name for is one its own framebuffer cannot draw in.
    const bool deep_colour = SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_UNKNOWN;
    const bool needs_texture = deep_colour || driver_without_framebuffer();
    if (needs_texture) {
        // Above the session's default, below the environment's word.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_NORMAL);
    }
    if (SDL_GetWindowSurface(window) == nullptr) {
        std::string reason = SDL_GetError();
        if (reason.empty()) {
            reason = std::string("SDL's \"") + SDL_GetCurrentVideoDriver() + "\" video driver gave none";
        }
        if (needs_texture) {
            reason += deep_colour ? " (this screen's pixel format needs SDL_FRAMEBUFFER_ACCELERATION=1)"
                                  : " (this video driver needs SDL_FRAMEBUFFER_ACCELERATION=1)";
        }
        fail("the game window has no surface to draw in", reason.c_str());
    }
}

}  // namespace glimmet
