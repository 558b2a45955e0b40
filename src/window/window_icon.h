#pragma once

#include "platform/sdl_handles.h"

namespace glimmet {

// The largest icon given to the window. Window managers show icons a few dozen
// pixels across, and X refuses a 2048 x 2048 one outright: its property is
// longer than the longest request the server takes.
constexpr int largest_icon_side = 256;

// The icon as the window gets it: one larger than largest_icon_side on a side is
// shrunk to fit, keeping its shape, nearest-neighbour like all the game's art.
SurfaceHandle fit_for_window_icon(SurfaceHandle icon);

}  // namespace glimmet
