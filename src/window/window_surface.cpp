#include "window/window_surface.h"

#include "platform/quiet_stderr.h"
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

// SDL 2 has no name for a 30-bit screen's format. SDL 3 (under sdl2-compat) draws
// in it, but takes a 10-bit surface for HDR10 and turns the game's sRGB colours
// into pale ones (white as 148): a deep-colour screen either way.
bool deep_colour_format(Uint32 format) {
    return format == SDL_PIXELFORMAT_UNKNOWN || SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_2101010;
}

}  // namespace

void ready_window_surface(SDL_Window* window) {
    const bool deep_colour = deep_colour_format(SDL_GetWindowPixelFormat(window));
    const bool needs_texture = deep_colour || driver_without_framebuffer();
    if (needs_texture) {
        // Above the session's default, below the environment's word.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_NORMAL);
    }
    const SDL_Surface* surface = nullptr;
    {
        // The texture framebuffer starts GL: Mesa's EGL prints its own complaints on
        // the way to a working one (SDL 3 on native Wayland); SDL's error says what failed.
        const QuietStderr quiet;
        surface = SDL_GetWindowSurface(window);
    }
    if (surface != nullptr && deep_colour_format(surface->format->format)) {
        fail("the game window's surface has 10-bit channels, which SDL shows pale",
             "this screen's pixel format needs SDL_FRAMEBUFFER_ACCELERATION=1");
    }
    if (surface == nullptr) {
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
