#pragma once

#include <SDL.h>

namespace glimmet {

// Shows the window, and returns within a few seconds whatever the window manager
// does meanwhile. SDL's X11 driver maps the window and then waits, without end, for
// the X server to say it is mapped. A window manager that takes over the screen at
// that moment (started with the game, as a session's or a kiosk's start-up script
// does) drops the request, so the answer never comes, and the game, stuck in that
// wait, cannot even take SIGTERM. While SDL waits, a helper on its own connection to
// the X server asks again for the map four times a second, which the window manager,
// once running, grants; should none grant it, it ends SDL's wait itself, and the
// window, unmapped, waits for a window manager that maps it later.
void show_window(SDL_Window* window);

}  // namespace glimmet
