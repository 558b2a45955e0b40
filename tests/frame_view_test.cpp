// Where the frame lies in a window of any size, and positions mapped both ways.
#include "window/frame_view.h"
#include "window/window_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

// Checks the geometry between the frame and a window of another size: the window size chosen for a
// desktop area, the frame's place in a window, positions mapped both ways, and the window pixels
// to present again after a change. The table tests compare worked values, and the round trips need
// no table. The last two tests ask SampleAxis::closeness about pixel after pixel and hold
// window_rect_of and taps to those weights.
bool operator==(SDL_Point a, SDL_Point b) { return a.x == b.x && a.y == b.y; }
bool operator==(SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
std::string text(SDL_Point p) {
    std::ostringstream out;
    out << '(' << p.x << ", " << p.y << ')';
    return out.str();
}
std::string text(SDL_Rect r) {
    std::ostringstream out;
    out << '{' << r.x << ", " << r.y << ", " << r.w << ", " << r.h << '}';
    return out.str();
}

// Either side can be the limit. An area of 1280 x 1024 takes the full width and 1280 x 9 / 16 =
// 720 rows; one of 1920 x 1053 takes the full height and 1053 x 16 / 9 = 1872 columns. Spare room
// does not enlarge the window, as the 2560 x 1440 row shows.
TEST(WindowSize, FrameSizeWhereTheUsableAreaHoldsItElseTheLargestOfItsShape) {
    const struct {
        SDL_Rect usable{};
        WindowBorders borders;
        SDL_Point expected{};
    } cases[] = {
        {{0, 0, 1920, 1080}, {}, {1920, 1080}},
        {{0, 0, 2560, 1440}, {30, 2, 2, 2}, {1920, 1080}},
        {{0, 0, 1922, 1112}, {30, 1, 2, 1}, {1920, 1080}},  // exactly fits
        {{0, 0, 1366, 768}, {}, {1365, 768}},
        {{0, 0, 1920, 1053}, {}, {1872, 1053}},             // a desktop panel
        {{0, 0, 1920, 1080}, {30, 1, 1, 1}, {1864, 1049}},  // borders, half a pixel rounded up
        {{0, 0, 1280, 1024}, {}, {1280, 720}},              // narrower than 16:9
        {{0, 0, 1921, 1079}, {}, {1918, 1079}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.usable));
        const SDL_Point size = window_size_for(c.usable, c.borders, frame_size);
        // EXPECT_EQ would not compile here: googletest's templates look for operator== in the
        // namespace of SDL's types, the global one, and not in this one. Hence the comparison is
        // made in place and the value is printed by hand.
        EXPECT_TRUE(size == c.expected) << text(size);
        EXPECT_LE(size.x, c.usable.w - c.borders.left - c.borders.right);
        EXPECT_LE(size.y, c.usable.h - c.borders.top - c.borders.bottom);
    }
}

// The spare pixels are split between two bars: 1024 columns need 576 rows, which leaves (768 -
// 576) / 2 = 96 above. At 1366 x 768 the single spare column falls to the right, so the area still
// starts at 0. An unscaled area is not enough for one_to_one: 1920 x 1200 expects false because it
// has bars.
TEST(FrameView, FitsCentredWithBarsWhereTheShapesDiffer) {
    const struct {
        SDL_Point window;
        SDL_Rect area;
        bool one_to_one;
    } cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}, true},   {{1365, 768}, {0, 0, 1365, 768}, false},
        {{1366, 768}, {0, 0, 1365, 768}, false},    {{1024, 768}, {0, 96, 1024, 576}, false},
        {{1920, 1200}, {0, 60, 1920, 1080}, false}, {{2560, 1080}, {320, 0, 1920, 1080}, false},
        {{3840, 2160}, {0, 0, 3840, 2160}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.window));
        const FrameView view(c.window, frame_size);
        EXPECT_TRUE(view.area() == c.area) << text(view.area());
        EXPECT_EQ(view.one_to_one(), c.one_to_one);
    }
}

// The expected values add half a pixel before scaling and drop the fraction after it. At 1365
// columns, window column 1364 gives 1364.5 x 1920 / 1365 = 1919.3, thus 1919; without the half it
// would give 1918, and the frame's last column could not be pointed at.
TEST(FrameView, MapsBothWaysAtBothEndsRoundingToThePixelUnderTheCentre) {
    const struct {
        SDL_Point window;
        SDL_Point window_position;
        SDL_Point frame_position;  // to_frame(window_position)
    } to_frame[] = {
        {{1920, 1080}, {0, 0}, {0, 0}},
        {{1920, 1080}, {1919, 1079}, {1919, 1079}},
        {{1365, 768}, {0, 0}, {0, 0}},
        {{1365, 768}, {1364, 767}, {1919, 1079}},
        {{1365, 768}, {682, 383}, {960, 539}},
        {{1365, 768}, {1, 1}, {2, 2}},  // 1.5 window pixels: 2.11 frame pixels
        {{1024, 768}, {0, 0}, {0, 0}},  // on the bar: the nearest edge
        {{1024, 768}, {1023, 767}, {1919, 1079}},
        {{1024, 768}, {512, 96}, {960, 0}},
        {{1024, 768}, {-40, 5000}, {0, 1079}},
        // Full screen on wider displays: bars at the sides, the area narrower than the window.
        {{2560, 1080}, {320, 0}, {0, 0}},
        {{2560, 1080}, {2239, 1079}, {1919, 1079}},
        {{2560, 1080}, {1280, 540}, {960, 540}},
        {{2560, 1080}, {100, 500}, {0, 500}},
        {{2560, 1080}, {2500, 500}, {1919, 500}},
        {{1366, 768}, {1364, 0}, {1919, 0}},
        {{1366, 768}, {1365, 767}, {1919, 1079}},  // the one-pixel bar
        {{1366, 768}, {682, 383}, {960, 539}},
    };
    for (const auto& c : to_frame) {
        SCOPED_TRACE(text(c.window) + " window " + text(c.window_position));
        const SDL_Point mapped = FrameView(c.window, frame_size).to_frame(c.window_position);
        EXPECT_TRUE(mapped == c.frame_position) << text(mapped);
    }
    const struct {
        SDL_Point window;
        SDL_Point frame_position;
        SDL_Point window_position;  // to_window(frame_position)
    } to_window[] = {
        {{1920, 1080}, {0, 0}, {0, 0}},
        {{1920, 1080}, {1919, 1079}, {1919, 1079}},
        {{1365, 768}, {0, 0}, {0, 0}},
        {{1365, 768}, {1919, 1079}, {1364, 767}},
        {{1365, 768}, {960, 540}, {682, 384}},
        {{1365, 768}, {1001, 501}, {712, 356}},
        {{1024, 768}, {0, 0}, {0, 96}},
        {{1024, 768}, {1919, 1079}, {1023, 671}},
        {{1024, 768}, {-3, 2000}, {0, 671}},  // kept inside the frame's area
        {{2560, 1080}, {0, 0}, {320, 0}},
        {{2560, 1080}, {1919, 1079}, {2239, 1079}},
        {{2560, 1080}, {960, 540}, {1280, 540}},
        {{1366, 768}, {0, 0}, {0, 0}},
        {{1366, 768}, {1919, 1079}, {1364, 767}},
        {{1366, 768}, {960, 540}, {682, 384}},
    };
    for (const auto& c : to_window) {
        SCOPED_TRACE(text(c.window) + " frame " + text(c.frame_position));
        // The bar's offset is added after scaling: at 1024 x 768, frame row 1079 gives 1079.5 x
        // 576 / 1080 = 575.7, thus 575, and 96 + 575 = 671.
        const SDL_Point mapped = FrameView(c.window, frame_size).to_window(c.frame_position);
        EXPECT_TRUE(mapped == c.window_position) << text(mapped);
    }
}

// Every pixel of the smaller side maps to a pixel of the larger and back to itself.
TEST(FrameView, TheSmallerSidesPixelsComeBackUnchanged) {
    // In these windows the area is no larger than the frame, so several frame columns may share a
    // window column, and the trip that loses nothing starts at the window. The loops keep to the
    // area, because a position on a bar is moved to the nearest edge and would not come back.
    for (const SDL_Point window : {SDL_Point{1920, 1080}, SDL_Point{1365, 768}, SDL_Point{1024, 768},
                                   SDL_Point{2560, 1080}, SDL_Point{1366, 768}}) {
        const FrameView view(window, frame_size);
        const SDL_Rect area = view.area();
        for (int x = area.x; x < area.x + area.w; ++x) {
            const SDL_Point back = view.to_window(view.to_frame({x, area.y}));
            ASSERT_EQ(back.x, x) << text(window);
        }
        for (int y = area.y; y < area.y + area.h; ++y) {
            const SDL_Point back = view.to_window(view.to_frame({area.x, y}));
            ASSERT_EQ(back.y, y) << text(window);
        }
    }
    // At twice the size the trip has to start at the frame: column x goes to window column 2x + 1,
    // whose centre 2x + 1.5 halves to x + 0.75, thus x. Window columns 2x and 2x + 1 both land on
    // x.
    const FrameView larger({3840, 2160}, frame_size);
    for (int x = 0; x < frame_size.x; ++x) {
        ASSERT_EQ(larger.to_frame(larger.to_window({x, 0})).x, x);
    }
}

// One window pixel steps 1.875 frame pixels here. For frame columns 0 to 9, window column 5
// samples at 5.5 x 1.875 = 10.31, close enough to column 9's centre at 9.5, while column 6 samples
// at 12.19, too far off. That makes six columns, 0 to 5.
TEST(FrameView, ADamagedRectangleMapsToTheWindowPixelsThatSampleIt) {
    const FrameView view({1024, 768}, frame_size);
    EXPECT_TRUE(view.window_rect_of({0, 0, 1920, 1080}) == view.area())
        << text(view.window_rect_of({0, 0, 1920, 1080}));
    const struct {
        SDL_Rect frame_rect;
        SDL_Rect window_rect;
    } cases[] = {
        // Window pixel 512's centre lies at frame 960.94, 0.44 from frame 960's; 511's at 959.06, too far.
        {{960, 540, 1, 1}, {512, 384, 1, 1}},  {{959, 539, 2, 2}, {511, 383, 2, 2}},
        {{0, 0, 10, 10}, {0, 96, 6, 6}},       {{1910, 1070, 10, 10}, {1018, 666, 6, 6}},
        {{-50, 1075, 60, 80}, {0, 669, 6, 3}},  // clipped to the frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.frame_rect));
        const SDL_Rect target = view.window_rect_of(c.frame_rect);
        EXPECT_TRUE(target == c.window_rect) << text(target);
    }
}

// Along one axis: the window pixels whose samples give any weight to frame pixels [begin, end).
SampleAxis::Span weighing(const SampleAxis& axis, int begin, int end) {
    // Starts inverted, so that the first hit sets both ends. As i rises, begin stays at the first
    // hit and end follows the latest, which gives one run that also covers any unweighed pixel in
    // between.
    SampleAxis::Span found{axis.window_length(), 0};
    for (int i = 0; i < axis.window_length(); ++i) {
        for (int j = std::max(begin, 0); j < std::min(end, axis.frame_length()); ++j) {
            if (axis.closeness(i, j) > 0) {
                found = {std::min(found.begin, i), i + 1};
            }
        }
    }
    return found.begin < found.end ? found : SampleAxis::Span{};
}

// Every window pixel whose samples touch a changed frame pixel is presented again, and no
// other: a window pixel left out would keep an old blend.
TEST(FrameView, TheWindowRectOfAChangeHoldsEveryPixelSamplingIt) {
    std::mt19937 draws(4);
    for (const SDL_Point window : {SDL_Point{1365, 768}, SDL_Point{1280, 720}, SDL_Point{1024, 768},
                                   SDL_Point{2560, 1440}, SDL_Point{640, 360}, SDL_Point{2560, 1080}}) {
        const FrameView view(window, frame_size);
        for (int n = 0; n < 40; ++n) {
            // x runs from -10 to 1929 and y from -10 to 1089, so a rectangle may cross the frame's
            // edge or lie wholly outside it.
            const SDL_Rect rect{static_cast<int>(draws() % 1940) - 10, static_cast<int>(draws() % 1100) - 10,
                                static_cast<int>(draws() % 40) + 1, static_cast<int>(draws() % 40) + 1};
            SCOPED_TRACE(text(window) + " frame " + text(rect));
            const SampleAxis::Span across = weighing(view.columns(), rect.x, rect.x + rect.w);
            const SampleAxis::Span down = weighing(view.rows(), rect.y, rect.y + rect.h);
            const SDL_Rect expected{view.area().x + across.begin, view.area().y + down.begin, across.end - across.begin,
                                    down.end - down.begin};
            const SDL_Rect target = view.window_rect_of(rect);
            // The position of an empty rectangle means nothing, so an empty result need only meet
            // an empty expectation; any other must agree in all four fields.
            ASSERT_TRUE(target.w <= 0 || target.h <= 0 ? expected.w <= 0 || expected.h <= 0 : target == expected)
                << text(target) << " against " << text(expected);
        }
    }
}

// A window pixel reads exactly the frame pixels it weighs, and a shrink weighs every frame
// pixel, so that no row of text is dropped, however small the window.
TEST(SampleAxis, TapsAreThePixelsWeighedAndEveryFramePixelCounts) {
    for (const int window : {1365, 1280, 1024, 960, 900, 640, 333, 2560}) {
        const SampleAxis axis(1920, window);
        std::vector<bool> counted(1920, false);
        for (int i = 0; i < window; ++i) {
            const SampleAxis::Span taps = axis.taps(i);
            // Walks the whole frame row and not just the taps, so that weight outside the span
            // fails as surely as a tap without weight.
            for (int j = 0; j < 1920; ++j) {
                const bool weighed = axis.closeness(i, j) > 0;
                ASSERT_EQ(weighed, j >= taps.begin && j < taps.end) << window << ": " << i << ", " << j;
                counted[static_cast<std::size_t>(j)] = counted[static_cast<std::size_t>(j)] || weighed;
            }
        }
        EXPECT_EQ(std::count(counted.begin(), counted.end(), false), 0) << window;
    }
}

}  // namespace
}  // namespace glimmet::testing
