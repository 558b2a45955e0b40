#include "window/window_fitter.h"

#include "window/usable_area.h"

#include "platform/dock_struts.h"
#include "platform/reported_size.h"
#include "platform/show_window.h"
#include "platform/video_driver.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace glimmet {

namespace {

// A window manager frames the window when it is first shown; with none, nothing
// ever arrives, and start-up waits at most this long for it.
constexpr Uint32 border_wait_ms = 200;
// A Wayland compositor says which output shows a window once its first picture is there:
// start-up waits at most this long for it where there is more than one.
constexpr Uint32 output_wait_ms = 300;
// A panel's strut changes the usable area without an event to the window: read it
// twice a second (each read asks the X server).
constexpr int display_read_interval = 30;

bool same(SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool any(WindowBorders b) { return b.top != 0 || b.left != 0 || b.bottom != 0 || b.right != 0; }

bool same(WindowBorders a, WindowBorders b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

bool window_event_queued(Uint8 what) {
    SDL_Event queued[64];
    const int count = SDL_PeepEvents(queued, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    return std::any_of(queued, queued + std::max(count, 0),
                       [what](const SDL_Event& e) { return e.window.event == what; });
}

// A window manager frames a window before it maps it, so once the window has been
// exposed, borders that have not come are borders there are not.
bool exposed() { return window_event_queued(SDL_WINDOWEVENT_EXPOSED); }

// Wayland tells a client nothing of where its window lies.
bool placement_can_be_seen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "wayland") != 0;
}

bool in_wayland_session() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland != nullptr && *wayland != '\0';
}

}  // namespace

WindowFitter::WindowFitter(SDL_Window* window, SDL_Point frame)
    : window_(window), frame_(frame), headless_(on_headless_video_driver()) {
    report_.placement_seen = placement_can_be_seen();
    report_.in_wayland_session = in_wayland_session();
}

void WindowFitter::show() {
    if (!headless_) {
        // A window manager that sizes windows itself, or a player dragging an edge, may give it any size:
        // the picture is letterboxed in whatever it gets.
        SDL_SetWindowResizable(window_, SDL_TRUE);
    }
    show_window(window_);
    if (headless_) {
        return;
    }
    report_.displays = SDL_GetNumVideoDisplays();
    if (waits_for_output(report_)) {
        wait_for_output();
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
    memory_ = shown_at(SDL_GetTicks64());
}

// The output a Wayland window is on is told once its first picture is there (waits_for_output).
void WindowFitter::wait_for_output() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_);
    const Uint64 until = SDL_GetTicks64() + output_wait_ms;
    while (!window_event_queued(SDL_WINDOWEVENT_DISPLAY_CHANGED) && SDL_GetTicks64() < until) {
        SDL_Delay(2);
        SDL_PumpEvents();  // the events stay queued for the game
    }
}

bool WindowFitter::update(const std::vector<SDL_Event>& events) {
    if (headless_) {
        return false;
    }
    const bool first_borders = !report_.borders_known;
    const bool new_borders = read_borders();
    if (moved_or_resized(events) || new_borders) {
        memory_ = changed_at(memory_, SDL_GetTicks64());
    }
    bool changed = new_borders;
    const bool window_event = std::any_of(events.begin(), events.end(), [](const SDL_Event& e) {
        return e.type == SDL_WINDOWEVENT || e.type == SDL_DISPLAYEVENT;  // moved, or a display came or went
    });
    if (window_event || ++frames_since_display_read_ >= display_read_interval) {
        changed = read_display() || changed;
    }
    if (changed && !full_screen()) {
        fit(first_borders && report_.borders_known && !memory_.toggled);
        return true;
    }
    if (placement_check_due(memory_, SDL_GetTicks64())) {
        return check_placement();
    }
    return false;
}

void WindowFitter::toggle_full_screen() {
    memory_ = toggled(memory_, full_screen());
    if (!full_screen()) {
        set_full_screen(true);
        return;
    }
    set_full_screen(false);
    if (!headless_) {
        fit(false);  // the usable area may have changed meanwhile
    }
}

bool WindowFitter::full_screen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

WindowSeen WindowFitter::seen() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    WindowSeen now{reported_window_rect(window_), full_screen(), (flags & SDL_WINDOW_MAXIMIZED) != 0};
    SDL_GetWindowSize(window_, &now.sdl_size.x, &now.sdl_size.y);
    return now;
}

void WindowFitter::set_full_screen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    memory_ = changed_at(memory_, SDL_GetTicks64());
}

bool WindowFitter::moved_or_resized(const std::vector<SDL_Event>& events) {
    return std::any_of(events.begin(), events.end(), [](const SDL_Event& e) {
        return e.type == SDL_WINDOWEVENT &&
               (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
    });
}

// The borders a window manager gives the framed window. A full-screen window has
// none, and just out of full screen they read 0 until the window manager frames it
// again: the last ones seen stand until others arrive.
bool WindowFitter::read_borders() {
    WindowBorders now;
    if (full_screen() || SDL_GetWindowBordersSize(window_, &now.top, &now.left, &now.bottom, &now.right) != 0 ||
        !any(now) || (report_.borders_known && same(now, report_.borders))) {
        return false;
    }
    report_.borders = now;
    report_.borders_known = true;
    return true;
}

bool WindowFitter::read_display() {
    frames_since_display_read_ = 0;
    const int index = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect display{};
    SDL_Rect usable{};
    if (SDL_GetDisplayBounds(index, &display) != 0 || SDL_GetDisplayUsableBounds(index, &usable) != 0) {
        return false;
    }
    // Where the window manager publishes no usable area, the docks' own word.
    DockStruts docks;
    if (read_dock_struts(window_, docks)) {
        usable = usable_area(display, docks);
    }
    if (same(display, report_.display) && same(usable, report_.usable)) {
        return false;
    }
    report_.display = display;
    report_.usable = usable;
    return true;
}

void WindowFitter::fit(bool may_go_full_screen) {
    const WindowSeen now = seen();
    const FitRequest ask = fit_request(report_, now, frame_, may_go_full_screen, memory_);
    if (!ask.acts) {
        return;
    }
    if (ask.resizes) {
        SDL_SetWindowSize(window_, ask.size.x, ask.size.y);
    }
    if (ask.moves) {
        // SDL asks the window manager for the frame's corner at the position less the
        // borders it knows; just out of full screen it knows none yet.
        WindowBorders known;
        SDL_GetWindowBordersSize(window_, &known.top, &known.left, &known.bottom, &known.right);
        SDL_SetWindowPosition(window_, ask.corner.x + known.left + ask.aim.x, ask.corner.y + known.top + ask.aim.y);
    }
    // Sized first: leaving full screen, the window manager gives back this window.
    if (ask.full_screen) {
        set_full_screen(true);
    }
}

// What the window manager made of the window, once it held still (fit_decision.h).
bool WindowFitter::check_placement() {
    const WindowSeen now = seen();
    const FitVerdict verdict = judge_placement(report_, now, frame_, memory_);
    memory_ = verdict.memory;
    switch (verdict.action) {
        case FitAction::none:
            return false;
        case FitAction::full_screen:
            set_full_screen(true);
            return true;
        case FitAction::refit:
            fit(false);
            break;
        case FitAction::shrink_to_visible:
            SDL_SetWindowSize(window_, verdict.size.x, verdict.size.y);
            break;
        case FitAction::ask_size_again:
            SDL_SetWindowSize(window_, now.inside.w, now.inside.h);
            break;
    }
    memory_ = changed_at(memory_, SDL_GetTicks64());  // and looked at again once it holds still
    return true;
}

}  // namespace glimmet
