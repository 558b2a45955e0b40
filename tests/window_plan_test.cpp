// How the window fits a display, title bar and panel included, and the full screen
// the game opens in where a framed 1:1 window cannot fit.
#include "harness/world_harness.h"
#include "window/frame_view.h"
#include "window/shown_size.h"
#include "window/window_size.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace glimmet::testing {
namespace {

// Turns a plan into one line, so that a single comparison covers every field and a failure prints
// both plans readably.
std::string text(const WindowPlan& plan) {
    std::ostringstream out;
    out << (plan.full_screen ? "full screen, " : "window, ") << plan.size.x << 'x' << plan.size.y << " framed at ("
        << plan.position.x << ", " << plan.position.y << ')';
    return out.str();
}

// The plan asks for full screen when the display could hold the 1920 x 1080 frame but the usable
// area can't hold it with its borders. It still carries the size of the largest framed window that
// fits. A 1366 x 768 display is too small for the frame in either mode, so there a shrunken window
// is enough.
TEST(WindowPlan, FullScreenWhereOnlyTheTitleBarKeepsA1To1WindowOffTheDisplay) {
    // The title bar of 20 comes first, then 1 for each other side. On a 1080p display 1080 - 21
    // leaves a height of 1059, which allows a width of 1882; with side borders that is 1884, and
    // half of the remaining 36 gives the position 18.
    const WindowBorders openbox{20, 1, 1, 1};
    const struct {
        const char* what = "";
        SDL_Rect display{};
        SDL_Rect usable{};
        WindowBorders borders;
        WindowPlan expected;
    } cases[] = {
        {"1080p, no window manager", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {}, {false, {1920, 1080}, {0, 0}}},
        {"1080p, title bar", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, openbox, {true, {1882, 1059}, {18, 0}}},
        {"1080p, title bar, 40-px panel",
         {0, 0, 1920, 1080},
         {0, 0, 1920, 1040},
         openbox,
         {true, {1811, 1019}, {53, 0}}},
        {"1080p, 40-px panel at the top",
         {0, 0, 1920, 1080},
         {0, 40, 1920, 1040},
         openbox,
         {true, {1811, 1019}, {53, 40}}},
        {"1080p, panel, no borders", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {}, {true, {1848, 1040}, {36, 0}}},
        {"2560 x 1080, title bar", {0, 0, 2560, 1080}, {0, 0, 2560, 1080}, openbox, {true, {1882, 1059}, {338, 0}}},
        {"1920 x 1200, panel: too narrow for the side borders",
         {0, 0, 1920, 1200},
         {0, 0, 1920, 1160},
         openbox,
         {true, {1918, 1079}, {0, 30}}},
        {"2560 x 1440, title bar, 40-px panel",
         {0, 0, 2560, 1440},
         {0, 0, 2560, 1400},
         openbox,
         {false, {1920, 1080}, {319, 149}}},
        {"second display, right of the first",
         {1920, 0, 2560, 1440},
         {1920, 0, 2560, 1440},
         openbox,
         {false, {1920, 1080}, {2239, 169}}},
        {"1366 x 768, no window manager", {0, 0, 1366, 768}, {0, 0, 1366, 768}, {}, {false, {1365, 768}, {0, 0}}},
        {"1366 x 768, title bar", {0, 0, 1366, 768}, {0, 0, 1366, 768}, openbox, {false, {1328, 747}, {18, 0}}},
        {"1366 x 768, title bar, 32-px panel",
         {0, 0, 1366, 768},
         {0, 0, 1366, 736},
         openbox,
         {false, {1271, 715}, {46, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlan plan = window_plan_for(c.display, c.usable, c.borders, frame_size);
        EXPECT_EQ(text(plan), text(c.expected));
        // The framed window lies inside the usable area.
        EXPECT_GE(plan.position.x, c.usable.x);
        // The position is the outer corner of the frame, not of the picture, so both borders are
        // added to the size below. For the title bar case that is 18 + 1 + 1882 + 1 = 1902, within
        // 1920.
        EXPECT_GE(plan.position.y, c.usable.y);
        EXPECT_LE(plan.position.x + c.borders.left + plan.size.x + c.borders.right, c.usable.x + c.usable.w);
        EXPECT_LE(plan.position.y + c.borders.top + plan.size.y + c.borders.bottom, c.usable.y + c.usable.h);
    }
}

TEST(WindowPlan, AWiderDisplaysFullScreenShowsTheFrame1To1BetweenBlackBars) {
    WorldHarness h;
    // The window is 640 wider than the frame and equally high, so each bar is 320 wide and the
    // picture fills columns 320 to 2239.
    SDL_SetWindowSize(h.world->window(), 2560, 1080);
    h.start_playing();
    h.hold(SDLK_d);  // walking: the frame changes in pieces, presented piece by piece
    for (int frame = 0; frame < 40; ++frame) {
        h.frame();
        // Fetched anew in each frame, since SDL may replace the window's surface after a change of
        // size.
        SDL_Surface* shown = SDL_GetWindowSurface(h.world->window());
        ASSERT_EQ(shown->w, 2560);
        // Sampling every seventh row and third column keeps 40 frames affordable, and the varied
        // steps still cross the edges of both bars.
        for (int y = 0; y < 1080; y += 7) {
            for (int x = 0; x < 2560; x += 3) {
                const Colour want = x < 320 || x >= 2240 ? Colour{0, 0, 0} : h.screen_pixel(x - 320, y);
                ASSERT_EQ(colour_at(shown, x, y), want) << "frame " << frame << ", window (" << x << ", " << y << ")";
            }
        }
    }
}

// Pixel art at a whole-number scale stays crisp: every frame pixel an n x n block of
// exactly its colour, presented whole or in pieces. A scale just off a whole number
// stays smooth.
TEST(WindowPlan, WholeNumberScalesShowEachFramePixelAsABlock) {
    for (const int scale : {2, 3}) {
        SCOPED_TRACE(scale);
        WorldHarness h;
        SDL_SetWindowSize(h.world->window(), 1920 * scale, 1080 * scale);
        h.start_playing();
        h.hold(SDLK_d);
        for (int frame = 0; frame < 12; ++frame) {
            h.frame();
            SDL_Surface* shown = SDL_GetWindowSurface(h.world->window());
            ASSERT_EQ(shown->w, 1920 * scale);
            // All twelve frames are presented, but only frames 3, 7 and 11 are compared, because
            // reading such large surfaces is slow.
            if (frame % 4 != 3) {
                continue;
            }
            for (int y = 0; y < shown->h; y += 5) {
                for (int x = 0; x < shown->w; x += 3) {
                    // Whole-number division finds the frame pixel behind a window pixel: at scale
                    // 3, window row 5 belongs to frame row 1, whose block covers rows 3 to 5.
                    ASSERT_EQ(colour_at(shown, x, y), h.screen_pixel(x / scale, y / scale))
                        << "frame " << frame << ", window (" << x << ", " << y << ")";
                }
            }
        }
    }
}

// Without a window manager SDL's full screen leaves the window its size while SDL
// makes a surface of the display's: the picture is drawn for the window's real size,
// 1:1 in the surface's top-left, which is all the window shows.
TEST(WindowPlan, TheWindowsRealSizeNotSdlsGuessHoldsThePicture) {
    WorldHarness h;
    SDL_Window* window = h.world->window();
    SDL_SetWindowSize(window, 2560, 1440);
    // Lives outside the loop, so the address handed over in the next line stays valid for all the
    // frames.
    SDL_Point real{1920, 1080};
    keep_shown_size(window, &real);
    h.start_playing();
    h.hold(SDLK_d);
    for (int frame = 0; frame < 20; ++frame) {
        h.frame();
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        // The surface keeps the larger size, which shows that the two sizes really differ while
        // the picture is compared.
        ASSERT_EQ(shown->w, 2560);
        for (int y = 0; y < 1080; y += 7) {
            for (int x = 0; x < 1920; x += 3) {
                ASSERT_EQ(colour_at(shown, x, y), h.screen_pixel(x, y))
                    << "frame " << frame << " (" << x << ", " << y << ")";
            }
        }
    }
    keep_shown_size(window, nullptr);
}

// The same display can get a different plan depending on the desktop value alone. A 1080p display
// gets a plain window for tells and full screen for silent or unseen. On 1366 x 768, silent still
// gives a window but unseen gives full screen. 1440p leaves enough room to stay windowed in both.
TEST(WindowPlan, DesktopsThatSayNothing) {
    const SDL_Rect hd{0, 0, 1920, 1080};
    const struct {
        const char* what = "";
        SDL_Rect display{};
        Desktop desktop = Desktop::tells;
        WindowPlan expected;
    } cases[] = {
        {"1080p, no window manager or one that says nothing", hd, Desktop::tells, {false, {1920, 1080}, {0, 0}}},
        {"1080p, said nothing and landed cut", hd, Desktop::silent, {true, {1920, 1080}, {0, 0}}},
        {"2560 x 1080, said nothing", {0, 0, 2560, 1080}, Desktop::silent, {true, {1920, 1080}, {320, 0}}},
        {"1440p, said nothing: room for a panel and a title bar",
         {0, 0, 2560, 1440},
         Desktop::silent,
         {false, {1920, 1080}, {320, 180}}},
        {"1366 x 768, said nothing", {0, 0, 1366, 768}, Desktop::silent, {false, {1365, 768}, {0, 0}}},
        {"Wayland, 1080p", hd, Desktop::unseen, {true, {1920, 1080}, {0, 0}}},
        {"Wayland, 1366 x 768", {0, 0, 1366, 768}, Desktop::unseen, {true, {1365, 768}, {0, 0}}},
        {"Wayland, 1440p", {0, 0, 2560, 1440}, Desktop::unseen, {false, {1920, 1080}, {320, 180}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The display doubles as the usable area and the borders are empty, so nothing but the
        // desktop value can tell that space is taken. The position is then plain centring: (2560 -
        // 1920) / 2 = 320 and (1440 - 1080) / 2 = 180.
        EXPECT_EQ(text(window_plan_for(c.display, c.display, {}, frame_size, c.desktop)), text(c.expected));
    }
}

}  // namespace
}  // namespace glimmet::testing
