// The usable area taken from the docks' struts, where the window manager publishes none.
#include "window/usable_area.h"

#include <gtest/gtest.h>

namespace glimmet::testing {
namespace {

Strut top_bar(int rows) {
    Strut s;
    s.top = rows;
    return s;
}

// The two ends are columns of the whole screen and both are inside the panel: 0 to 1365 spans a
// display 1366 wide.
Strut bottom_panel(int rows, int from, int to) {
    Strut s;
    s.bottom = rows;
    s.bottom_start = from;
    s.bottom_end = to;
    return s;
}

TEST(UsableArea, TheDisplayLessTheDocksBands) {
    const SDL_Rect one{0, 0, 1366, 768};
    // This monitor is 768 high on a screen of 1080, so 1080 - 768 = 312 rows of the screen lie
    // below it. A bottom strut is counted from the screen's edge, so one of 312 + 40 reaches 40
    // rows into the monitor and leaves 728.
    const SDL_Rect right_monitor{1920, 0, 1366, 768};
    Strut left_dock;
    left_dock.left = 48;
    Strut right_dock;
    right_dock.right = 30;
    const struct {
        const char* what = "";
        SDL_Rect display{};
        DockStruts docks;
        SDL_Rect expected{};
    } cases[] = {
        {"no docks", one, {{1366, 768}, {}}, one},
        {"awesome's bar along the top", one, {{1366, 768}, {top_bar(20)}}, {0, 20, 1366, 748}},
        {"a bar at the top and a panel below",
         one,
         {{1366, 768}, {top_bar(20), bottom_panel(32, 0, 1365)}},
         {0, 20, 1366, 716}},
        {"a dock on the left, one on the right", one, {{1366, 768}, {left_dock, right_dock}}, {48, 0, 1288, 768}},
        {"a tall panel below the other monitor only",
         right_monitor,
         {{3286, 1080}, {bottom_panel(312 + 40, 0, 1919)}},
         right_monitor},
        {"a panel below this monitor, on a taller screen",
         right_monitor,
         {{3286, 1080}, {bottom_panel(312 + 40, 1920, 3285)}},
         {1920, 0, 1366, 728}},
        {"bands that would leave nothing", one, {{1366, 768}, {top_bar(500), bottom_panel(300, 0, 1365)}}, one},
    };
    // The bands of several docks add up: 20 above and 32 below leave 768 - 52 = 716 rows. Bands of
    // 500 and 300 exceed the 768 there are, and then the whole display is expected back.
    for (const auto& c : cases) {
        const SDL_Rect got = usable_area(c.display, c.docks);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.w, c.expected.w) << c.what;
        EXPECT_EQ(got.h, c.expected.h) << c.what;
    }
}

}  // namespace
}  // namespace glimmet::testing
