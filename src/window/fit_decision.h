#pragma once

#include "window/window_size.h"

#include <SDL.h>

namespace glimmet {

// The window fitter's decisions, without SDL: what the desktop said and where the
// window really is, in; what to ask of the window system next, out. The fitter
// (window_fitter.h) gathers the one and carries out the other.

// What the desktop has said.
struct DesktopReport {
    SDL_Rect display{};
    SDL_Rect usable{};
    WindowBorders borders;
    bool borders_known = false;       // the window manager said what its borders take
    bool placement_seen = true;       // where the window lies can be read: not on Wayland
    bool in_wayland_session = false;  // an X display here is XWayland's
    int displays = 1;                 // how many the window system has
};

Desktop desktop_of(const DesktopReport& report);

// Until a Wayland window's first picture shows it is on no output, and SDL takes it for on the
// first display: with more than one, full screen would go there, not to the output the compositor
// put it on, unless the game waits for the compositor to say which it is before it fits the window.
bool waits_for_output(const DesktopReport& report);

// What the fitter remembers between frames, and when it looks at the window.
struct FitMemory {
    bool toggled = false;        // the player chose with F11: the game no longer chooses full screen itself
    int refits = 0;              // fits in a row that did not make the window whole
    Uint64 last_change = 0;      // when the window last moved, changed size or got new borders
    Uint64 first_check = 0;      // not before: a window manager started with the game may frame it late
    bool checked = true;         // where it lies was looked at since
    bool shown = false;          // the window is up, fitted once
    bool just_restored = false;  // out of full screen since the last look
    // Added to where the window's inside is asked to lie: some window managers (herbstluftwm) put
    // the inside, not the frame, where the frame was asked for. Learnt from where the window landed.
    SDL_Point aim{};
};

// A window manager places, frames and sizes a window in several steps: where it lies
// is looked at once it has held still this long; the first time longer.
inline constexpr Uint64 settle_ms = 250;
inline constexpr Uint64 first_settle_ms = 1000;
// Fits that leave the window cut before the game gives up and goes full screen.
inline constexpr int most_refits = 2;

// Just shown at `now`: the first look waits for a late window manager.
FitMemory shown_at(Uint64 now);
// The window moved, changed size or got new borders, or the game asked it to.
FitMemory changed_at(FitMemory memory, Uint64 now);
// The player pressed F11, into full screen or out of it.
FitMemory toggled(FitMemory memory, bool out_of_full_screen = false);
bool placement_check_due(const FitMemory& memory, Uint64 now);

// What to ask for once the window has held still.
enum class FitAction {
    none,               // it lies where it should, or as near as it will
    refit,              // fitted again to what the desktop says
    shrink_to_visible,  // to what the display shows right and below of where it landed
    full_screen,        // desktop full screen, which a window manager always honours
    ask_size_again,     // the size it has, asked for once more, for the window manager to answer with its own
};

// Where the window is, as the window system reports it.
struct WindowSeen {
    SDL_Rect inside{};  // the window's inside, on the screen
    bool full_screen = false;
    bool maximised = false;  // the player's or the window manager's choice: the picture fills what it gives
    SDL_Point sdl_size{};    // what SDL takes its size for: the last one asked for until an answer differs
};

// What to ask for to fit the window to what the desktop says, when something changed.
struct FitRequest {
    bool acts = false;         // false: leave the window as it is
    SDL_Point size{};          // the window's inside
    SDL_Point corner{};        // the framed window's corner
    SDL_Point inside{};        // where the window's inside lies once framed there
    SDL_Point aim{};           // to add to the position asked for, for the inside to land there
    bool full_screen = false;  // then desktop full screen, once sized, so that leaving it gives this window back
    bool resizes = false;      // the size is asked for: SDL or the window system has another
    bool moves = false;        // the position is asked for: the inside lies elsewhere
};

FitRequest fit_request(const DesktopReport& report, const WindowSeen& seen, SDL_Point frame, bool may_go_full_screen,
                       const FitMemory& memory = {});

struct FitVerdict {
    FitAction action = FitAction::none;
    SDL_Point size{};  // for shrink_to_visible
    FitMemory memory;  // what to remember after it
};

// The framed window must lie wholly inside the usable area and, where the desktop says
// what its borders take and the window has the planned size, centred there.
FitVerdict judge_placement(const DesktopReport& report, const WindowSeen& seen, SDL_Point frame, FitMemory memory);

}  // namespace glimmet
