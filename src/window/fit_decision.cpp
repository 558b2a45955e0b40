#include "window/fit_decision.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace glimmet {

namespace {

bool same(SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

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

}  // namespace

Desktop desktop_of(const DesktopReport& report) {
    if (!report.placement_seen) {
        return Desktop::unseen;
    }
    return report.borders_known || !same(report.usable, report.display) ? Desktop::tells : Desktop::silent;
}

bool waits_for_output(const DesktopReport& report) { return !report.placement_seen && report.displays >= 2; }

FitMemory shown_at(Uint64 now) {
    FitMemory memory;
    memory.first_check = now + first_settle_ms;
    memory.checked = false;
    memory.shown = true;
    return memory;
}

FitMemory changed_at(FitMemory memory, Uint64 now) {
    memory.last_change = now;
    memory.checked = false;
    return memory;
}

FitMemory toggled(FitMemory memory, bool out_of_full_screen) {
    memory.toggled = true;
    memory.refits = 0;
    memory.just_restored = out_of_full_screen;
    return memory;
}

bool placement_check_due(const FitMemory& memory, Uint64 now) {
    return !memory.checked && now >= memory.last_change + settle_ms && now >= memory.first_check;
}

FitRequest fit_request(const DesktopReport& report, const WindowSeen& seen, SDL_Point frame, bool may_go_full_screen,
                       const FitMemory& memory) {
    if (seen.full_screen || seen.maximised || report.usable.w <= 0 || report.usable.h <= 0) {
        return {};
    }
    // A desktop that says nothing is planned for as one without panels or borders until
    // the window has settled (a window manager started with the game may frame it late);
    // one whose window cannot be seen, at once.
    const Desktop planned_for = desktop_of(report) == Desktop::unseen ? Desktop::unseen : Desktop::tells;
    const WindowPlan plan = window_plan_for(report.display, report.usable, report.borders, frame, planned_for);
    const SDL_Point inside{plan.position.x + report.borders.left, plan.position.y + report.borders.top};
    FitRequest ask{true, plan.size, plan.position, inside, memory.aim, plan.full_screen && may_go_full_screen};
    // A Wayland compositor's configure gives the size once the window is up (a tile, the size it restores
    // after full screen): asked for another, SDL takes that for the window's while the compositor keeps
    // its own, and the picture is drawn for a size nobody shows.
    const bool compositor_sizes = memory.shown && !report.placement_seen;
    const SDL_Point& size = plan.size;
    ask.resizes = !compositor_sizes && (seen.sdl_size.x != size.x || seen.sdl_size.y != size.y ||
                                        seen.inside.w != size.x || seen.inside.h != size.y);
    ask.moves = seen.inside.x != inside.x || seen.inside.y != inside.y;
    return ask;
}

FitVerdict judge_placement(const DesktopReport& report, const WindowSeen& seen, SDL_Point frame, FitMemory memory) {
    memory.checked = true;
    const bool just_restored = std::exchange(memory.just_restored, false);
    // A tiler that keeps its windows maximised (sway, through XWayland) may answer SDL's size request on
    // leaving full screen with the full screen it was still leaving, and keep its tile: the window then
    // covers the display while it shows only the tile. Asked once more, it answers with the tile.
    if (just_restored && report.placement_seen && seen.maximised && !seen.full_screen &&
        same(seen.inside, report.display)) {
        return {FitAction::ask_size_again, {}, memory};
    }
    if (!report.placement_seen || seen.full_screen || seen.maximised) {
        return {FitAction::none, {}, memory};
    }
    const SDL_Rect& window = seen.inside;
    const WindowBorders& b = report.borders;
    const SDL_Rect framed{window.x - b.left, window.y - b.top, window.w + b.left + b.right,
                          window.h + b.top + b.bottom};
    const Desktop now = desktop_of(report);
    const WindowPlan plan = window_plan_for(report.display, report.usable, b, frame, now);
    const bool whole = inside(framed, report.usable);
    // A size the window manager chose (a tiling window manager's tile) stands where it is whole.
    const bool as_planned = window.w == plan.size.x && window.h == plan.size.y;
    // Not once the player left full screen with F11: then a window shrunk to what is visible.
    bool silent_full_screen = now == Desktop::silent && plan.full_screen && !memory.toggled;
    if (silent_full_screen && whole && framed.w == report.display.w && framed.h == report.display.h &&
        !report.in_wayland_session) {
        // Seen covering the display exactly, as without a window manager, where full screen would add
        // nothing. An X display in a Wayland session is XWayland, whose window manager frames windows
        // without saying so, nor always where it put them.
        silent_full_screen = false;
    }
    if (whole && !silent_full_screen && (now != Desktop::tells || !as_planned || centred(framed, report.usable))) {
        memory.refits = 0;
        return {FitAction::none, {}, memory};
    }
    if (memory.refits >= most_refits || silent_full_screen) {
        memory.refits = 0;
        if (whole && !silent_full_screen) {
            return {FitAction::none, {}, memory};  // a whole window a pixel or two off centre is left where it is
        }
        return {FitAction::full_screen, {}, memory};
    }
    ++memory.refits;
    if (now == Desktop::tells) {
        // Where the inside landed against where the last fit aimed it, when the window has that fit's size.
        const FitRequest aimed = fit_request(report, {}, frame, false, memory);
        if (as_planned) {
            // No window manager misplaces a window by more than its borders: one that holds it
            // elsewhere (on the screen, in a tile) teaches nothing beyond that.
            const int across = b.left + b.right;
            const int down = b.top + b.bottom;
            memory.aim.x = std::clamp(memory.aim.x + aimed.inside.x - window.x, -across, across);
            memory.aim.y = std::clamp(memory.aim.y + aimed.inside.y - window.y, -down, down);
        }
        return {FitAction::refit, {}, memory};
    }
    const SDL_Rect& d = report.display;
    const int left = std::max(window.x, d.x);
    const int top = std::max(window.y, d.y);
    const SDL_Rect visible{left, top, d.x + d.w - left, d.y + d.h - top};
    return {FitAction::shrink_to_visible, window_size_for(visible, {}, frame), memory};
}

}  // namespace glimmet
