/*
 * Hangs a pointer to a size on the SDL window under one key and reads it back, else asks SDL.
 */
#include "window/shown_size.h"

namespace glimmet {

namespace {

constexpr const char* key = "glimmet.shown_size";

}  // namespace

SDL_Point shown_size(SDL_Window* window) {
    SDL_Point size{};
    const auto* kept = static_cast<const SDL_Point*>(SDL_GetWindowData(window, key));
    if (kept != nullptr && kept->x > 0 && kept->y > 0) {
        return *kept;
    }
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

// SDL stores the bare pointer, so the size must outlive its stay here.
void keep_shown_size(SDL_Window* window, SDL_Point* size) { SDL_SetWindowData(window, key, size); }

}  // namespace glimmet
