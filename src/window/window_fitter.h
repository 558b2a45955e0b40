#pragma once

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
// nothing, or put in full screen where it cannot be made whole.
// The headless drivers are left alone: they show nothing, and tests want 1:1.
class WindowFitter {
public:
    WindowFitter(SDL_Window* window, SDL_Point frame);
    ~WindowFitter();
    WindowFitter(const WindowFitter&) = delete;
    WindowFitter& operator=(const WindowFitter&) = delete;
    WindowFitter(WindowFitter&&) = delete;
    WindowFitter& operator=(WindowFitter&&) = delete;

    // Shows the window, waits a moment for the window manager to frame it and fits it.
    void show();
    // Fits again when the window's borders or the display's usable area changed, or where
    // the window settled is not where it should be; true when it did.
    bool update(const std::vector<SDL_Event>& events);
    // Desktop full screen, and back to the fitted window.
    void toggle_full_screen();

private:
    [[nodiscard]] bool full_screen() const;
    [[nodiscard]] Desktop desktop() const;
    void wait_for_output();
    bool read_borders();
    bool read_display();
    void fit(bool may_go_full_screen);
    void set_full_screen(bool on);
    void take_size();
    // Takes the window's real size from what the window system says; true when it moved or changed size.
    bool note_window_events(const std::vector<SDL_Event>& events);
    // Where the settled window lies against where it should; true when it acted.
    bool check_placement();

    SDL_Window* window_;
    SDL_Point frame_;
    bool headless_;
    bool placement_seen_;  // the window's position can be read: not on Wayland
    bool borders_known_ = false;
    bool toggled_ = false;  // the player chose with F11: the game no longer chooses full screen itself
    WindowBorders borders_;
    SDL_Rect display_{};
    SDL_Rect usable_{};
    int frames_since_display_read_ = 0;
    SDL_Point shown_{};             // the window's real size
    bool awaiting_answer_ = false;  // to a switch to full screen: the window may not have the display's size
    Uint64 last_change_ = 0;        // when the window last moved, changed size or got new borders
    Uint64 first_check_ = 0;        // not before: a window manager started with the game may frame it late
    bool checked_ = true;           // where it lies was checked since
    int refits_ = 0;                // fits in a row that did not make it whole
    // A Wayland compositor's configure gives the size once the window is up (a tile, the size it
    // restores after full screen): asked for another, SDL takes that for the window's while the
    // compositor keeps its own, and the picture is drawn for a size nobody shows.
    bool compositor_sizes_ = false;
};

}  // namespace glimmet
