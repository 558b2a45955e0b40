#pragma once

#include "window/window_size.h"

#include <SDL.h>

#include <vector>

namespace glimmet {

// Keeps the window fitted to its display as the window manager frames it and
// panels come and go: the framed window, title bar and borders included, inside
// the usable area and centred there; or desktop full screen where the plan says.
// The headless drivers are left alone: they show nothing, and tests want 1:1.
class WindowFitter {
public:
    WindowFitter(SDL_Window* window, SDL_Point frame);

    // Shows the window, waits a moment for the window manager to frame it and fits it.
    void show();
    // Fits again when the window's borders or the display's usable area changed; true when it did.
    bool update(const std::vector<SDL_Event>& events);
    // Desktop full screen, and back to the fitted window.
    void toggle_full_screen();

private:
    [[nodiscard]] bool full_screen() const;
    bool read_borders();
    bool read_display();
    void fit(bool may_go_full_screen);

    SDL_Window* window_;
    SDL_Point frame_;
    bool headless_;
    bool borders_known_ = false;
    bool toggled_ = false;  // the player chose with F11: the game no longer chooses full screen itself
    WindowBorders borders_;
    SDL_Rect display_{};
    SDL_Rect usable_{};
    int frames_since_display_read_ = 0;
};

}  // namespace glimmet
