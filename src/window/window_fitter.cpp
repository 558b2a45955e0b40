#include "window/window_fitter.h"

#include "platform/video_driver.h"

#include <algorithm>

namespace glimmet {

namespace {

// A window manager frames the window when it is first shown; with none, nothing
// ever arrives, and start-up waits at most this long for it.
constexpr Uint32 border_wait_ms = 200;
// A panel's strut changes the usable area without an event to the window: read it
// twice a second (each read asks the X server).
constexpr int display_read_interval = 30;

bool same(SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool any(WindowBorders b) { return b.top != 0 || b.left != 0 || b.bottom != 0 || b.right != 0; }

// A window manager frames a window before it maps it, so once the window has been
// exposed, borders that have not come are borders there are not.
bool exposed() {
    SDL_Event queued[64];
    const int count = SDL_PeepEvents(queued, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    return std::any_of(queued, queued + std::max(count, 0),
                       [](const SDL_Event& e) { return e.window.event == SDL_WINDOWEVENT_EXPOSED; });
}

bool same(WindowBorders a, WindowBorders b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

}  // namespace

WindowFitter::WindowFitter(SDL_Window* window, SDL_Point frame)
    : window_(window), frame_(frame), headless_(on_headless_video_driver()) {}

void WindowFitter::show() {
    SDL_ShowWindow(window_);
    if (headless_) {
        return;
    }
    const Uint64 until = SDL_GetTicks64() + border_wait_ms;
    WindowBorders borders;
    while (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) == 0 &&
           !any(borders) && !exposed() && SDL_GetTicks64() < until) {
        SDL_Delay(2);
        SDL_PumpEvents();  // the events stay queued for the game
    }
    read_borders();
    read_display();
    fit(true);
}

bool WindowFitter::update(const std::vector<SDL_Event>& events) {
    if (headless_) {
        return false;
    }
    const bool first_borders = !borders_known_;
    bool changed = read_borders();
    const bool window_event = std::any_of(events.begin(), events.end(), [](const SDL_Event& e) {
        return e.type == SDL_WINDOWEVENT || e.type == SDL_DISPLAYEVENT;  // moved, or a display came or went
    });
    if (window_event || ++frames_since_display_read_ >= display_read_interval) {
        changed = read_display() || changed;
    }
    if (!changed || full_screen()) {
        return false;
    }
    fit(first_borders && borders_known_ && !toggled_);
    return true;
}

void WindowFitter::toggle_full_screen() {
    toggled_ = true;
    if (!full_screen()) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    if (!headless_) {
        fit(false);  // the usable area may have changed meanwhile
    }
}

bool WindowFitter::full_screen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The borders a window manager gives the framed window. A full-screen window has
// none, and just out of full screen they read 0 until the window manager frames it
// again: the last ones seen stand until others arrive.
bool WindowFitter::read_borders() {
    WindowBorders now;
    if (full_screen() || SDL_GetWindowBordersSize(window_, &now.top, &now.left, &now.bottom, &now.right) != 0 ||
        !any(now) || (borders_known_ && same(now, borders_))) {
        return false;
    }
    borders_ = now;
    borders_known_ = true;
    return true;
}

bool WindowFitter::read_display() {
    frames_since_display_read_ = 0;
    const int index = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect display{};
    SDL_Rect usable{};
    if (SDL_GetDisplayBounds(index, &display) != 0 || SDL_GetDisplayUsableBounds(index, &usable) != 0 ||
        (same(display, display_) && same(usable, usable_))) {
        return false;
    }
    display_ = display;
    usable_ = usable;
    return true;
}

void WindowFitter::fit(bool may_go_full_screen) {
    if (full_screen() || usable_.w <= 0 || usable_.h <= 0) {
        return;
    }
    const WindowPlan plan = window_plan_for(display_, usable_, borders_, frame_);
    SDL_Point size{};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    if (size.x != plan.size.x || size.y != plan.size.y) {
        SDL_SetWindowSize(window_, plan.size.x, plan.size.y);
    }
    SDL_Point inside{};
    SDL_GetWindowPosition(window_, &inside.x, &inside.y);
    if (inside.x != plan.position.x + borders_.left || inside.y != plan.position.y + borders_.top) {
        // SDL asks the window manager for the frame's corner at the position less the
        // borders it knows; just out of full screen it knows none yet.
        WindowBorders seen;
        SDL_GetWindowBordersSize(window_, &seen.top, &seen.left, &seen.bottom, &seen.right);
        SDL_SetWindowPosition(window_, plan.position.x + seen.left, plan.position.y + seen.top);
    }
    // Sized first: leaving full screen, the window manager gives back this window.
    if (plan.full_screen && may_go_full_screen) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

}  // namespace glimmet
