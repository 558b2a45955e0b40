#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// The rows and columns a dock (a panel, a bar) keeps for itself along an edge of
// the X screen, as it says in _NET_WM_STRUT_PARTIAL, or _NET_WM_STRUT, where the
// reserved band runs the whole edge.
struct Strut {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    // Where along its edge each band runs, first and last pixel.
    int left_start = 0;
    int left_end = 0x7FFFFFFF;
    int right_start = 0;
    int right_end = 0x7FFFFFFF;
    int top_start = 0;
    int top_end = 0x7FFFFFFF;
    int bottom_start = 0;
    int bottom_end = 0x7FFFFFFF;
};

struct DockStruts {
    SDL_Point screen{};  // the X screen's size, which the bands are measured from
    std::vector<Strut> struts;
};

// The docks' struts, where SDL's window is an X11 window and the window manager
// publishes no work area of its own (_NET_WORKAREA), as awesome and herbstluftwm
// do not: false elsewhere, where SDL's usable bounds stand.
bool read_dock_struts(SDL_Window* window, DockStruts& found);

}  // namespace glimmet
