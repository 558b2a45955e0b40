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

// What the desktop lets the game know of where its window lies.
enum class Desktop {
    tells,   // its usable area or the window's borders: the plan fits them
    silent,  // neither, though where the window landed can be seen (an X server without them)
    unseen,  // neither, nor where the window lies (Wayland)
};

// Room a panel and a title bar may take, for a desktop that does not say what they take.
inline constexpr int unknown_decorations = 96;

// Where the desktop does not say what its panels and borders take, a display that holds
// the frame 1:1 with no room for them opens in full screen, 1:1, as under a title bar;
// where the window's place cannot be seen either, so does any display without that room.
WindowPlan window_plan_for(SDL_Rect display, SDL_Rect usable, WindowBorders borders, SDL_Point frame,
                           Desktop desktop = Desktop::tells);

// The size to open the window at, before its borders are known.
SDL_Point initial_window_size(SDL_Point frame);

}  // namespace glimmet
