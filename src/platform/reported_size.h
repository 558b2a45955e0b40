#pragma once

#include <SDL.h>

namespace glimmet {

// The window's inside, where it lies on the screen and its size, as the window
// system itself last gave it. On X11 that is the X server's geometry: SDL takes a
// size or place it asked for as the window's until an answer differs from the one
// before, so a tile that refuses the size, a maximised window that does not move,
// or a full screen no window manager grants leave SDL's figures wrong. Elsewhere
// SDL's own, which follow the compositor's configures.
SDL_Rect reported_window_rect(SDL_Window* window);

}  // namespace glimmet
