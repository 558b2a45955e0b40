#pragma once

#include <SDL.h>

namespace glimmet {

struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The frame's own size where the display's usable area, less the window's
// borders, holds it; otherwise the largest size of the frame's shape that fits.
SDL_Point window_size_for(SDL_Rect usable, WindowBorders borders, SDL_Point frame);

// The size to open the window at, before its borders are known.
SDL_Point initial_window_size(SDL_Point frame);

// Shrinks and re-centres the window to fit its display's usable area. The
// headless drivers are left alone: they show nothing, and tests want 1:1.
void fit_window_to_display(SDL_Window* window, SDL_Point frame);

}  // namespace glimmet
