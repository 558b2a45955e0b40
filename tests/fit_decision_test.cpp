// The window fitter's decisions, desktop by desktop: what it asks for next from what
// the desktop said and where the window really is.
#include "window/fit_decision.h"

#include <gtest/gtest.h>

namespace glimmet::testing {
namespace {

// Planned window sizes keep this 16 to 9 shape, rounded down: 747 rows give 747 * 16 / 9 = 1328
// columns.
constexpr SDL_Point frame{1920, 1080};
constexpr SDL_Rect hd{0, 0, 1920, 1080};
constexpr SDL_Rect small{0, 0, 1366, 768};
// The top comes first: 20 rows of title bar, then one pixel on each other side, so the frame adds
// 2 columns and 21 rows to the inside.
constexpr WindowBorders openbox{20, 1, 1, 1};

DesktopReport framed_by(WindowBorders borders, SDL_Rect display, SDL_Rect usable) {
    DesktopReport report;
    report.display = display;
    report.usable = usable;
    report.borders = borders;
    report.borders_known = true;
    return report;
}

// Borders left unknown and a usable area as large as the display are what desktop_of reads as
// silent. The tests change single fields of this for Wayland, XWayland and further displays.
DesktopReport silent(SDL_Rect display) {
    DesktopReport report;
    report.display = display;
    report.usable = display;
    return report;
}

FitMemory after(int refits, bool toggled_by_player = false) {
    FitMemory memory;
    memory.refits = refits;
    memory.toggled = toggled_by_player;
    return memory;
}

// Built by toggled itself, so the cases start from the memory that leaving full screen gives.
// Unlike after(0, true), it lets a maximised window be asked its size once more.
FitMemory just_out_of_full_screen() { return toggled(after(0, true), true); }

// Gives EXPECT_STREQ words to print on a mismatch. The switch has no default, so a compiler can
// warn about an action without words.
const char* name(FitAction action) {
    switch (action) {
        case FitAction::none:
            return "none";
        case FitAction::refit:
            return "refit";
        case FitAction::shrink_to_visible:
            return "shrink to visible";
        case FitAction::full_screen:
            return "full screen";
        case FitAction::ask_size_again:
            return "ask the size again";
    }
    return "?";
}

// A desktop that gives its borders gets up to two refits before a cut window goes to full screen.
// A silent one has no borders to plan with: its cut window goes to full screen at once or is
// shrunk to the part that shows.
TEST(FitDecision, WhatEachDesktopsSettledWindowAsksForNext) {
    // An X window in a Wayland session may have a frame that nobody reports, so the covering
    // rectangle that stands under plain X11 sends this one to full screen.
    DesktopReport xwayland = silent(hd);
    xwayland.in_wayland_session = true;
    DesktopReport wayland = silent(small);
    wayland.placement_seen = false;
    // 1367 - 1330 leaves 37 columns of margin, 18 on the left and 19 on the right, so an inside at
    // x = 19 counts as centred.
    const DesktopReport odd = framed_by(openbox, {0, 0, 1367, 768}, {0, 0, 1367, 768});
    // Starts at x = 1920, so the visible part is measured from the display's own corner: a window
    // at (2020, 50) shows 1920 + 1366 - 2020 = 1266 columns, and these need 712 of the 718 rows
    // that show.
    const DesktopReport second_monitor = silent({1920, 0, 1366, 768});
    const struct {
        const char* what = "";
        // A window is judged with its borders on. Under openbox an inside at x = 100 ends at 100 +
        // 1328 + 1 = 1429, past 1366, and above a 40-px panel 20 + 747 + 1 = 768 is past 728. A
        // maximised window is left alone even where its bottom, 19 + 1421 = 1440, is past the
        // usable 1400.
        DesktopReport report;
        // The rectangle is the inside without borders; the flags after it are full screen, then
        // maximised.
        WindowSeen seen;
        // Memory alone can change the verdict: the same maximised XWayland window covering its
        // display is asked its size again just out of full screen, but stands on the second look.
        FitMemory memory;
        FitAction expected = FitAction::none;
        // The largest 16 to 9 size in the visible part: on 1080p with the top at y = 30, 1050 rows
        // are left and give 1866 columns.
        SDL_Point size{};  // for shrink to visible
        // Refitting and shrinking add one. A window that is accepted or sent to full screen starts
        // again at 0, even from 2, while one already in full screen keeps its count.
        int refits_after = 0;
    } cases[] = {
        // openbox on 1366 x 768: 1328 x 747 framed 1330 x 768 at (18, 0).
        {"openbox, centred", framed_by(openbox, small, small), {{19, 20, 1328, 747}}, after(0), FitAction::none, {}, 0},
        {"openbox, an odd margin halved", odd, {{19, 20, 1328, 747}}, after(0), FitAction::none, {}, 0},
        {"openbox, whole but off centre",
         framed_by(openbox, small, small),
         {{3, 20, 1328, 747}},
         after(0),
         FitAction::refit,
         {},
         1},
        {"openbox, whole but still off centre after two fits",
         framed_by(openbox, small, small),
         {{3, 20, 1328, 747}},
         after(2),
         FitAction::none,
         {},
         0},
        {"openbox, cut by the screen's edge",
         framed_by(openbox, small, small),
         {{100, 20, 1328, 747}},
         after(0),
         FitAction::refit,
         {},
         1},
        {"openbox, still cut after two fits",
         framed_by(openbox, small, small),
         {{100, 20, 1328, 747}},
         after(2),
         FitAction::full_screen,
         {},
         0},
        {"openbox, maximised by the player, over a panel that came later",
         framed_by({19, 0, 0, 0}, {0, 0, 2560, 1440}, {0, 0, 2560, 1400}),
         {{0, 19, 2560, 1421}, false, true},
         after(0),
         FitAction::none,
         {},
         0},
        {"a 40-px panel below: cut by it",
         framed_by(openbox, small, {0, 0, 1366, 728}),
         {{19, 20, 1328, 747}},
         after(0),
         FitAction::refit,
         {},
         1},
        // A tile, or a window manager's own size: whole, it stands, whatever its size.
        {"i3's tile", framed_by({2, 2, 2, 2}, small, small), {{2, 18, 1362, 728}}, after(0), FitAction::none, {}, 0},
        {"matchbox's own size, 1080p",
         framed_by({20, 4, 4, 4}, hd, hd),
         {{4, 20, 1912, 1056}},
         after(0),
         FitAction::none,
         {},
         0},
        {"herbstluftwm: the title bar above the screen",
         framed_by({22, 0, 0, 0}, small, small),
         {{0, 0, 1365, 768}},
         after(0),
         FitAction::refit,
         {},
         1},
        // Desktops that say nothing.
        {"no window manager, covering the display", silent(hd), {{0, 0, 1920, 1080}}, after(0), FitAction::none, {}, 0},
        {"XWayland, covering the display: framed unseen",
         xwayland,
         {{0, 0, 1920, 1080}},
         after(0),
         FitAction::full_screen,
         {},
         0},
        {"says nothing, landed cut on 1080p",
         silent(hd),
         {{0, 30, 1920, 1080}},
         after(0),
         FitAction::full_screen,
         {},
         0},
        {"says nothing, landed cut, after F11 back",
         silent(hd),
         {{0, 30, 1920, 1080}},
         after(0, true),
         FitAction::shrink_to_visible,
         {1866, 1050},
         1},
        {"says nothing, cut on a second monitor",
         second_monitor,
         {{2020, 50, 1365, 768}},
         after(0),
         FitAction::shrink_to_visible,
         {1266, 712},
         1},
        {"Wayland: where the window lies is unseen", wayland, {{0, 0, 1000, 500}}, after(0), FitAction::none, {}, 0},
        {"in full screen",
         framed_by(openbox, small, small),
         {{0, 0, 1366, 768}, true},
         after(1),
         FitAction::none,
         {},
         1},
        // Out of full screen with F11, under a tiler that keeps its windows maximised.
        {"sway through XWayland: the display covered, not the tile",
         xwayland,
         {{0, 0, 1920, 1080}, false, true},
         just_out_of_full_screen(),
         FitAction::ask_size_again,
         {},
         0},
        {"sway through XWayland: in the tile",
         xwayland,
         {{2, 25, 1916, 1053}, false, true},
         just_out_of_full_screen(),
         FitAction::none,
         {},
         0},
        {"sway through XWayland: covering the display, the second look",
         xwayland,
         {{0, 0, 1920, 1080}, false, true},
         after(0, true),
         FitAction::none,
         {},
         0},
        {"sway through XWayland: covering the display, never in full screen",
         xwayland,
         {{0, 0, 1920, 1080}, false, true},
         after(0),
         FitAction::none,
         {},
         0},
        {"sway through XWayland: covering a second display",
         second_monitor,
         {{1920, 0, 1366, 768}, false, true},
         just_out_of_full_screen(),
         FitAction::ask_size_again,
         {},
         0},
        {"openbox, maximised under a panel, out of full screen",
         framed_by({19, 0, 0, 0}, {0, 0, 2560, 1440}, {0, 0, 2560, 1400}),
         {{0, 19, 2560, 1381}, false, true},
         just_out_of_full_screen(),
         FitAction::none,
         {},
         0},
        {"out of full screen, not maximised, covering the display",
         silent(hd),
         {{0, 0, 1920, 1080}},
         just_out_of_full_screen(),
         FitAction::none,
         {},
         0},
        {"Wayland, out of full screen",
         wayland,
         {{0, 0, 1366, 768}, false, true},
         just_out_of_full_screen(),
         FitAction::none,
         {},
         0},
    };
    for (const auto& c : cases) {
        const FitVerdict verdict = judge_placement(c.report, c.seen, frame, c.memory);
        EXPECT_STREQ(name(verdict.action), name(c.expected)) << c.what;
        EXPECT_EQ(verdict.memory.refits, c.refits_after) << c.what;
        EXPECT_TRUE(verdict.memory.checked) << c.what;
        // Cleared even when nothing is asked; left set, a window that goes on covering its display
        // would be asked its size at each look.
        EXPECT_FALSE(verdict.memory.just_restored) << c.what << ": asked again once only";
        if (c.expected == FitAction::shrink_to_visible) {
            EXPECT_EQ(verdict.size.x, c.size.x) << c.what;
            EXPECT_EQ(verdict.size.y, c.size.y) << c.what;
        }
    }
}

// Borders or a panel alone are enough to tell. The Wayland case differs from "neither" only in
// placement_seen, so that flag has to be weighed before silence.
TEST(FitDecision, WhatTheDesktopTells) {
    DesktopReport borders_only = silent(hd);
    borders_only.borders = openbox;
    borders_only.borders_known = true;
    DesktopReport panel_only = silent(hd);
    panel_only.usable = {0, 0, 1920, 1040};
    DesktopReport wayland = silent(hd);
    wayland.placement_seen = false;
    const struct {
        const char* what = "";
        DesktopReport report;
        Desktop expected = Desktop::tells;
    } cases[] = {
        {"borders, no panel", borders_only, Desktop::tells},
        {"a panel, no borders", panel_only, Desktop::tells},
        {"both", framed_by(openbox, hd, {0, 0, 1920, 1040}), Desktop::tells},
        {"neither", silent(hd), Desktop::silent},
        {"Wayland", wayland, Desktop::unseen},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(desktop_of(c.report), c.expected) << c.what;
    }
}

// Waiting needs both an unseen placement and more than one display. With one output there is
// nothing to find out, and under X11 the window's position already tells its screen.
TEST(FitDecision, WhenTheGameWaitsToHearWhichOutputShowsTheWindow) {
    DesktopReport wayland = silent(hd);
    wayland.placement_seen = false;
    DesktopReport wayland_two = wayland;
    wayland_two.displays = 2;
    DesktopReport x11_two = silent(hd);
    x11_two.displays = 2;
    const struct {
        const char* what = "";
        DesktopReport report;
        bool waits = false;
    } cases[] = {
        {"Wayland, one output", wayland, false},
        {"Wayland, two outputs", wayland_two, true},
        {"X11, two screens: where the window lies is seen", x11_two, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(waits_for_output(c.report), c.waits) << c.what;
    }
}

// Times are in milliseconds, and two waits must both be over: a second since the window was shown
// and a quarter second since it last changed. At 1400 moved_early has been still for 300 but shown
// for only 400, so it is not due.
TEST(FitDecision, WhenTheSettledWindowIsLookedAt) {
    const FitMemory shown = shown_at(1000);
    const FitMemory moved = changed_at(shown, 5000);
    const FitMemory moved_early = changed_at(shown, 1100);
    const struct {
        const char* what = "";
        FitMemory memory;
        Uint64 now = 0;
        bool due = false;
    } cases[] = {
        {"just shown", shown, 1000, false},
        {"shown, a window manager may not have framed it yet", shown, 1600, false},
        {"shown a second ago", shown, 2000, true},
        {"moved, still moving", moved, 5100, false},
        {"moved, held still a quarter second", moved, 5250, true},
        {"moved early, held still, but not yet a second since shown", moved_early, 1400, false},
        {"moved early, a second since shown", moved_early, 2000, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placement_check_due(c.memory, c.now), c.due) << c.what;
    }
    // By 9000 both waits are long over, so only the checked flag can hold the look back.
    FitMemory checked = moved;
    checked.checked = true;
    EXPECT_FALSE(placement_check_due(checked, 9000)) << "looked at already";
}

// The cleared count allows two refits again. The toggled flag makes a later verdict shrink a cut
// window on a silent desktop where it would otherwise return to full screen.
TEST(FitDecision, F11HandsTheChoiceToThePlayerAndStartsTheFitsAgain) {
    const FitMemory pressed = toggled(after(2));
    EXPECT_TRUE(pressed.toggled);
    EXPECT_EQ(pressed.refits, 0);
}

// herbstluftwm puts the window's inside where the frame was asked for: the next fit aims that much further.
TEST(FitDecision, AWindowManagerThatPlacesTheInsideWhereTheFrameWasAskedIsAimedFurther) {
    // 768 - 26 = 742 rows give 1319 columns, framed 1327, so the frame's corner is at (1366 -
    // 1327) / 2 = 19 and the inside is meant for (23, 22).
    const DesktopReport herbstluftwm = framed_by({22, 4, 4, 4}, small, small);
    const FitRequest first = fit_request(herbstluftwm, {}, frame, true);
    ASSERT_EQ(first.corner.x, 19);
    ASSERT_EQ(first.corner.y, 0);
    // The inside lands on (19, 0), the corner meant for the frame. It is 4 columns and 22 rows
    // short, and that shortfall becomes the aim.
    const WindowSeen landed{{first.corner.x, first.corner.y, first.size.x, first.size.y}};
    const FitVerdict verdict = judge_placement(herbstluftwm, landed, frame, {});
    EXPECT_STREQ(name(verdict.action), "refit");
    EXPECT_EQ(verdict.memory.aim.x, 4);
    EXPECT_EQ(verdict.memory.aim.y, 22);
    const FitRequest again = fit_request(herbstluftwm, landed, frame, false, verdict.memory);
    EXPECT_EQ(again.aim.x, 4);
    EXPECT_EQ(again.aim.y, 22);
    // Landed where aimed: nothing more to learn.
    const WindowSeen aimed{{again.inside.x, again.inside.y, again.size.x, again.size.y}};
    EXPECT_STREQ(name(judge_placement(herbstluftwm, aimed, frame, verdict.memory).action), "none");
    // A window held far from where it was aimed (a window manager keeping it elsewhere) moves the aim by its
    // borders at most.
    const WindowSeen held{{first.corner.x + 300, first.corner.y + 200, first.size.x, first.size.y}};
    // The inside is at (319, 200), which is 296 columns and 178 rows past (23, 22). The aim goes
    // back only by both borders together: 4 + 4 = 8 and 22 + 4 = 26.
    const FitVerdict far = judge_placement(herbstluftwm, held, frame, {});
    EXPECT_EQ(far.memory.aim.x, -8);
    EXPECT_EQ(far.memory.aim.y, -26);
}

// Under openbox on 1080p, 1080 - 21 = 1059 rows give 1882 columns, framed 1884; (1920 - 1884) / 2
// = 18 puts the inside at (19, 20).
TEST(FitDecision, WhatAChangeAsksFor) {
    DesktopReport wayland = silent(small);
    wayland.placement_seen = false;
    const struct {
        const char* what = "";
        DesktopReport report;
        WindowSeen seen;
        // This permits full screen but does not force it: the first two cases differ in this flag
        // alone, yet 1366 x 768 under a title bar stays a window with it set.
        bool may_go_full_screen = false;
        FitRequest expected;
    } cases[] = {
        {"1080p under a title bar, at start",
         framed_by(openbox, hd, hd),
         {},
         true,
         {true, {1882, 1059}, {18, 0}, {19, 20}, {}, true}},
        {"1080p under a title bar, back from F11",
         framed_by(openbox, hd, hd),
         {},
         false,
         {true, {1882, 1059}, {18, 0}, {19, 20}, {}, false}},
        {"1366 x 768 under a title bar",
         framed_by(openbox, small, small),
         {},
         true,
         {true, {1328, 747}, {18, 0}, {19, 20}, {}, false}},
        {"says nothing yet: planned as without borders",
         silent(hd),
         {},
         true,
         {true, {1920, 1080}, {0, 0}, {0, 0}, {}, false}},
        {"Wayland, 1366 x 768", wayland, {}, true, {true, {1365, 768}, {0, 0}, {0, 0}, {}, true}},
        {"maximised", framed_by(openbox, hd, hd), {{}, false, true}, true, {}},
        {"in full screen", framed_by(openbox, hd, hd), {{}, true, false}, true, {}},
    };
    for (const auto& c : cases) {
        const FitRequest got = fit_request(c.report, c.seen, frame, c.may_go_full_screen);
        EXPECT_EQ(got.acts, c.expected.acts) << c.what;
        EXPECT_EQ(got.full_screen, c.expected.full_screen) << c.what;
        EXPECT_EQ(got.size.x, c.expected.size.x) << c.what;
        EXPECT_EQ(got.size.y, c.expected.size.y) << c.what;
        EXPECT_EQ(got.corner.x, c.expected.corner.x) << c.what;
        EXPECT_EQ(got.corner.y, c.expected.corner.y) << c.what;
        EXPECT_EQ(got.inside.x, c.expected.inside.x) << c.what;
        EXPECT_EQ(got.inside.y, c.expected.inside.y) << c.what;
    }
}

// 1366 x 768 under openbox plans a 1328 x 747 inside at (19, 20); on Wayland 1365 x 768 at (0, 0).
TEST(FitDecision, WhetherAFitAsksForTheSizeAndThePlace) {
    const DesktopReport x11 = framed_by(openbox, small, small);
    DesktopReport wayland = silent(small);
    wayland.placement_seen = false;
    DesktopReport xwayland = silent(small);
    xwayland.in_wayland_session = true;
    // Shown at time 0 must still count as shown: on Wayland an empty memory lets the fit ask for a
    // size, and this one does not.
    const FitMemory up = shown_at(0);
    const struct {
        const char* what = "";
        DesktopReport report;
        // The last size is the one SDL holds, beside the real one in the rectangle. Either
        // differing from the plan is enough to resize, so a real 1328 x 747 is asked for again
        // while SDL holds 1362 x 740.
        WindowSeen seen;
        FitMemory memory;
        bool resizes = false;
        // Only the "elsewhere" window moves, from x = 0 to the planned 19. The 1000 x 500 windows
        // already lie at their planned (0, 0).
        bool moves = false;
    } cases[] = {
        {"X11, as planned", x11, {{19, 20, 1328, 747}, false, false, {1328, 747}}, up, false, false},
        {"X11, a size the window manager refused",
         x11,
         {{19, 20, 1362, 740}, false, false, {1328, 747}},
         up,
         true,
         false},
        {"X11, the planned size that SDL has not heard of",
         x11,
         {{19, 20, 1328, 747}, false, false, {1362, 740}},
         up,
         true,
         false},
        {"X11, elsewhere", x11, {{0, 20, 1328, 747}, false, false, {1328, 747}}, up, false, true},
        {"Wayland, being shown", wayland, {{0, 0, 1000, 500}, false, false, {1000, 500}}, {}, true, false},
        {"Wayland, once up: the compositor's size stands",
         wayland,
         {{0, 0, 1000, 500}, false, false, {1000, 500}},
         up,
         false,
         false},
        {"XWayland, once up: sized like any X window",
         xwayland,
         {{0, 0, 1000, 500}, false, false, {1000, 500}},
         up,
         true,
         false},
    };
    for (const auto& c : cases) {
        const FitRequest got = fit_request(c.report, c.seen, frame, false, c.memory);
        ASSERT_TRUE(got.acts) << c.what;
        EXPECT_EQ(got.resizes, c.resizes) << c.what;
        EXPECT_EQ(got.moves, c.moves) << c.what;
    }
}

}  // namespace
}  // namespace glimmet::testing
