#pragma once

#include "window/shrink/sample_axis.h"

#include <SDL.h>

namespace glimmet {

// What a shrink takes of a view of the frame in the window: the frame's size, the
// window pixels it is scaled into and how they sample it, as the view works them out.
struct ScaledArea {
    SDL_Point frame;
    SDL_Rect area;
    bool unscaled;    // shown by copying
    int whole_scale;  // n where each frame pixel is an n x n block, else 0
    SampleAxis columns;
    SampleAxis rows;
};

}  // namespace glimmet
