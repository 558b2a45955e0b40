#pragma once

#include "platform/dock_struts.h"

#include <SDL.h>

namespace glimmet {

// The display less the bands the docks keep along the screen's edges, where a band
// runs alongside the display.
SDL_Rect usable_area(SDL_Rect display, const DockStruts& docks);

}  // namespace glimmet
