#pragma once

#include <SDL.h>

namespace glimmet {

// Whether the event closes the failure box: a left click released on its button, Return
// (either), Escape or Space pressed, the window's close, or SDL's quit (a SIGTERM, the last window closed).
bool closes_box(const SDL_Event& event, const SDL_Rect& button);

}  // namespace glimmet
