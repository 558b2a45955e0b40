#include "platform/sdl_defaults.h"

#include <SDL.h>

namespace glimmet {

void set_sdl_defaults() {
    // SDL 2 prints only the critical messages of its own categories; SDL 3, under sdl2-compat,
    // prints its errors too (a lost Wayland display among them), which the game says in its own line.
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO);
    SDL_LogSetPriority(SDL_LOG_CATEGORY_ASSERT, SDL_LOG_PRIORITY_WARN);
    // Every pixel is drawn on the CPU, so a GPU texture framebuffer only adds a full-frame upload and
    // a GL context (11 ms a present under Xvfb against 1.7 ms); the environment can still ask for it.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

}  // namespace glimmet
