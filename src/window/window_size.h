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

// How the window fits a display.
struct WindowPlan {
    // The display holds the frame 1:1 but a framed window of the frame's size does not
    // fit its usable area (a title bar above 1920 x 1080 on a 1920 x 1080 screen): open
    // in desktop full screen rather than blur the frame by shrinking it a little.
    bool full_screen = false;
    SDL_Point size{};      // the window's inside, windowed
    SDL_Point position{};  // the framed window's top-left corner: centred in the usable area
};

WindowPlan window_plan_for(SDL_Rect display, SDL_Rect usable, WindowBorders borders, SDL_Point frame);

// The size to open the window at, before its borders are known.
SDL_Point initial_window_size(SDL_Point frame);

}  // namespace glimmet
