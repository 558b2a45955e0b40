#pragma once

#include <SDL.h>

namespace glimmet {

// The window's size as the window system itself last gave it. On X11 that is the
// X server's geometry: SDL takes a size it asked for as the window's until an
// answer differs from the one before, so a tile that refuses the size, or a full
// screen no window manager grants, leaves SDL's figure wrong. Elsewhere SDL's own,
// which follows the compositor's configures.
SDL_Point reported_window_size(SDL_Window* window);

}  // namespace glimmet
