#pragma once

#include <SDL.h>

namespace glimmet {

// Has SDL make the window's surface now, while its framebuffer may still be
// chosen: SDL chooses one for good with the first window surface. SDL's own X
// framebuffer takes only 8-bit channels, so on a deep-colour (30-bit) screen the
// texture framebuffer, which converts, is the one that shows the picture; SDL's
// Wayland driver has no framebuffer of its own at all. Everywhere else the
// driver's own framebuffer is kept: the texture one redraws the whole window
// with GL each present. Ends start-up with one line if the window still has no
// surface, rather than running on in a black window.
void ready_window_surface(SDL_Window* window);

}  // namespace glimmet
