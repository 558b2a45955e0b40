#pragma once

#include "window/fit_decision.h"
#include "window/window_size.h"

#include <SDL.h>

#include <vector>

namespace glimmet {

// Keeps the window fitted to its display as the window manager frames it and
// panels come and go: the framed window, title bar and borders included, inside
// the usable area and centred there; or desktop full screen where the plan says.
// It does not trust the plan alone: once the window manager has placed and framed
// the window and it has held still, where it really lies is checked, and it is
// fitted again, or to what is visible of the display where the desktop says
// nothing, or put in full screen where it cannot be made whole. What to ask is
// decided in fit_decision.h; this reads SDL and the window system and asks.
// The headless drivers are left alone: they show nothing, and tests want 1:1.
class WindowFitter {
public:
    WindowFitter(SDL_Window* window, SDL_Point frame);

    // Shows the window, waits a moment for the window manager to frame it and fits it.
    void show();
    // Fits again when the window's borders or the display's usable area changed, or where
    // the window settled is not where it should be; true when it did.
    bool update(const std::vector<SDL_Event>& events);
    // Desktop full screen, and back to the fitted window.
    void toggle_full_screen();

private:
    [[nodiscard]] bool full_screen() const;
    [[nodiscard]] WindowSeen seen() const;
    void wait_for_output();
    bool read_borders();
    bool read_display();
    void fit(bool may_go_full_screen);
    void set_full_screen(bool on);
    static bool moved_or_resized(const std::vector<SDL_Event>& events);
    // Where the settled window lies against where it should; true when it acted.
    bool check_placement();

    SDL_Window* window_;
    SDL_Point frame_;
    bool headless_;
    DesktopReport report_;
    FitMemory memory_;
    int frames_since_display_read_ = 0;
};

}  // namespace glimmet
