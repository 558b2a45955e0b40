#pragma once

#include <SDL.h>

namespace glimmet {

// The size the window really has, which is what its surface shows of the picture.
// Right after SDL's own switch to full screen SDL takes the display's size for the
// window's before any window manager has answered, and without a window manager
// none ever does: the window keeps its size, and a picture drawn for the display's
// would show only its top-left. The fitter, which sees the answers, keeps the size
// here; without one (the headless drivers, tests) it is SDL's.
SDL_Point shown_size(SDL_Window* window);
// The place the fitter keeps it in; nullptr lets SDL's size stand again.
void keep_shown_size(SDL_Window* window, SDL_Point* size);

}  // namespace glimmet
