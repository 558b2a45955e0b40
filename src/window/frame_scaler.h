#pragma once

#include "platform/sdl_handles.h"

namespace glimmet {

// Shrinks (or grows) part of the frame into part of the window smoothly: every
// window pixel blends the frame pixels under it, so no row of text is dropped.
class FrameScaler {
public:
    // False when SDL could not scale.
    bool scale(SDL_Surface* frame, SDL_Rect frame_rect, SDL_Surface* window, SDL_Rect window_rect);

private:
    SurfaceHandle scratch_;  // in the frame's format, for a window surface of another
};

}  // namespace glimmet
