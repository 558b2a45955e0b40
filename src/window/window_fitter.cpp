#include "window/window_fitter.h"

#include "platform/video_driver.h"
#include "window/shown_size.h"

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
// A window manager places, frames and sizes a window in several steps: where it lies
// is looked at once it has held still this long; the first time, when a window manager
// started with the game may not have framed it yet, longer.
constexpr Uint64 settle_ms = 250;
constexpr Uint64 first_settle_ms = 1000;
// Fits that leave the window cut before the game gives up on a window and goes full screen.
constexpr int most_refits = 2;

bool same(SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool any(WindowBorders b) { return b.top != 0 || b.left != 0 || b.bottom != 0 || b.right != 0; }

bool same(WindowBorders a, WindowBorders b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

bool inside(SDL_Rect inner, SDL_Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Centred to within a pixel, as halving an odd margin leaves it.
bool centred(SDL_Rect inner, SDL_Rect outer) {
    const int left = inner.x - outer.x;
    const int right = outer.x + outer.w - inner.x - inner.w;
    const int top = inner.y - outer.y;
    const int bottom = outer.y + outer.h - inner.y - inner.h;
    return std::abs(left - right) <= 1 && std::abs(top - bottom) <= 1;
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
    : window_(window), frame_(frame), headless_(on_headless_video_driver()), placement_seen_(placement_can_be_seen()) {}

WindowFitter::~WindowFitter() { keep_shown_size(window_, nullptr); }

void WindowFitter::show() {
    if (!headless_) {
        // A window manager that sizes windows itself, or a player dragging an edge, may give it any size:
        // the picture is letterboxed in whatever it gets.
        SDL_SetWindowResizable(window_, SDL_TRUE);
    }
    SDL_ShowWindow(window_);
    if (headless_) {
        return;
    }
    if (!placement_seen_) {
        wait_for_output();
    }
    const Uint64 until = SDL_GetTicks64() + border_wait_ms;
    WindowBorders borders;
    while (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) == 0 &&
           !any(borders) && !exposed() && SDL_GetTicks64() < until) {
        SDL_Delay(2);
        SDL_PumpEvents();  // the events stay queued for the game
    }
    take_size();
    keep_shown_size(window_, &shown_);
    read_borders();
    read_display();
    fit(true);
    first_check_ = SDL_GetTicks64() + first_settle_ms;
    checked_ = false;
    compositor_sizes_ = !placement_seen_;
}

// Until a Wayland window's first picture shows it is on no output, and SDL takes it for on
// the first display: full screen would go there, not to the output the compositor put it on.
void WindowFitter::wait_for_output() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (SDL_GetNumVideoDisplays() < 2 || surface == nullptr) {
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
    const bool first_borders = !borders_known_;
    const bool new_borders = read_borders();
    if (note_window_events(events) || new_borders) {
        last_change_ = SDL_GetTicks64();
        checked_ = false;
    }
    bool changed = new_borders;
    const bool window_event = std::any_of(events.begin(), events.end(), [](const SDL_Event& e) {
        return e.type == SDL_WINDOWEVENT || e.type == SDL_DISPLAYEVENT;  // moved, or a display came or went
    });
    if (window_event || ++frames_since_display_read_ >= display_read_interval) {
        changed = read_display() || changed;
    }
    if (changed && !full_screen()) {
        fit(first_borders && borders_known_ && !toggled_);
        return true;
    }
    const Uint64 now = SDL_GetTicks64();
    if (!checked_ && now >= last_change_ + settle_ms && now >= first_check_) {
        return check_placement();
    }
    return false;
}

void WindowFitter::toggle_full_screen() {
    toggled_ = true;
    refits_ = 0;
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

Desktop WindowFitter::desktop() const {
    if (!placement_seen_) {
        return Desktop::unseen;
    }
    return borders_known_ || !same(usable_, display_) ? Desktop::tells : Desktop::silent;
}

// SDL takes the display's size for the window's as it switches to full screen, and
// says so in size events of its own: those say nothing of the window. A window
// manager's answer moves the window to the display's corner or exposes it at its
// new size; without a window manager no answer comes, and the window keeps its size
// inside SDL's own full-screen cover. Wayland's compositor always honours it.
void WindowFitter::set_full_screen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    awaiting_answer_ = on && !headless_ && placement_seen_;
    if (!awaiting_answer_) {
        take_size();
    }
    last_change_ = SDL_GetTicks64();
    checked_ = false;
}

// SDL's size, once SDL has asked the window system for it: right after SDL_SetWindowSize.
void WindowFitter::take_size() { SDL_GetWindowSize(window_, &shown_.x, &shown_.y); }

bool WindowFitter::note_window_events(const std::vector<SDL_Event>& events) {
    bool moved = false;
    for (const SDL_Event& e : events) {
        if (e.type != SDL_WINDOWEVENT) {
            continue;
        }
        const Uint8 what = e.window.event;
        if (awaiting_answer_ && (what == SDL_WINDOWEVENT_MOVED || what == SDL_WINDOWEVENT_EXPOSED)) {
            awaiting_answer_ = false;
            take_size();
            moved = true;
        } else if (what == SDL_WINDOWEVENT_SIZE_CHANGED && !awaiting_answer_) {
            shown_ = {e.window.data1, e.window.data2};
            moved = true;
        } else if (what == SDL_WINDOWEVENT_MOVED) {
            moved = true;
        }
    }
    return moved;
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
    // A desktop that says nothing is planned for as one without panels or borders until
    // the window has settled (a window manager started with the game may frame it late);
    // one whose window cannot be seen, at once.
    const Desktop planned_for = desktop() == Desktop::unseen ? Desktop::unseen : Desktop::tells;
    const WindowPlan plan = window_plan_for(display_, usable_, borders_, frame_, planned_for);
    SDL_Point size{};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    if (!compositor_sizes_ && (size.x != plan.size.x || size.y != plan.size.y)) {
        SDL_SetWindowSize(window_, plan.size.x, plan.size.y);
    }
    take_size();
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
        set_full_screen(true);
    }
}

// What the window manager made of the window, once it held still: the framed window
// must lie wholly inside the usable area, and where the desktop says what its borders
// take and the window has the planned size, centred. If it does not, it is fitted again to what is known, or where the
// desktop says nothing, shrunk to what the display shows right and below of where it
// landed; if that fails too, or the display holds the frame 1:1 with no room to spare,
// desktop full screen, which a window manager always honours.
bool WindowFitter::check_placement() {
    checked_ = true;
    if (!placement_seen_ || full_screen()) {
        return false;
    }
    SDL_Point at{};
    SDL_GetWindowPosition(window_, &at.x, &at.y);
    const SDL_Rect framed{at.x - borders_.left, at.y - borders_.top, shown_.x + borders_.left + borders_.right,
                          shown_.y + borders_.top + borders_.bottom};
    const Desktop now = desktop();
    const WindowPlan plan = window_plan_for(display_, usable_, borders_, frame_, now);
    const bool whole = inside(framed, usable_);
    // A size the window manager chose (a tiling window manager's tile) stands where it is whole.
    const bool as_planned = shown_.x == plan.size.x && shown_.y == plan.size.y;
    // Not once the player left full screen with F11: then a window shrunk to what is visible.
    bool silent_full_screen = now == Desktop::silent && plan.full_screen && !toggled_;
    if (silent_full_screen && whole && framed.w == display_.w && framed.h == display_.h && !in_wayland_session()) {
        // Seen covering the display exactly, as without a window manager, where full screen would add
        // nothing. An X display in a Wayland session is XWayland, whose window manager frames windows
        // without saying so, nor always where it put them.
        silent_full_screen = false;
    }
    if (whole && !silent_full_screen && (now != Desktop::tells || !as_planned || centred(framed, usable_))) {
        refits_ = 0;
        return false;
    }
    if (refits_ >= most_refits || silent_full_screen) {
        refits_ = 0;
        if (whole && !silent_full_screen) {
            return false;  // a whole window a pixel or two off centre is left where it is
        }
        set_full_screen(true);
        return true;
    }
    ++refits_;
    if (now == Desktop::tells) {
        fit(false);
    } else {
        const int left = std::max(at.x, display_.x);
        const int top = std::max(at.y, display_.y);
        const SDL_Rect visible{left, top, display_.x + display_.w - left, display_.y + display_.h - top};
        const SDL_Point size = window_size_for(visible, {}, frame_);
        SDL_SetWindowSize(window_, size.x, size.y);
        take_size();
    }
    last_change_ = SDL_GetTicks64();
    checked_ = false;  // and looked at again once it holds still
    return true;
}

}  // namespace glimmet
