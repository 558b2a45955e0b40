#pragma once

#include "window/shrink/sample_axis.h"

#include <SDL.h>

namespace glimmet {

// What a shrink takes of a view of the frame in the window: the frame's size, the
// window pixels it is scaled into and how they sample it, as the view works them out.
struct ScaledArea {
    // From any view that tells these, such as the window's FrameView, so that the view
    // itself can be handed to the shrink and the shrink needs nothing of the window.
    template <class View>
    ScaledArea(const View& view)
        : frame(view.frame()),
          area(view.area()),
          unscaled(view.unscaled()),
          columns(view.columns()),
          rows(view.rows()) {}

    SDL_Point frame;
    SDL_Rect area;
    bool unscaled;  // shown by copying
    SampleAxis columns;
    SampleAxis rows;
};

}  // namespace glimmet
