// Where the frame lies in a window of any size, and positions mapped both ways.
#include "window/frame_view.h"
#include "window/window_size.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace glimmet::testing {
namespace {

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
        EXPECT_TRUE(size == c.expected) << text(size);
        EXPECT_LE(size.x, c.usable.w - c.borders.left - c.borders.right);
        EXPECT_LE(size.y, c.usable.h - c.borders.top - c.borders.bottom);
    }
}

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
        {{1920, 1080}, {0, 0}, {0, 0}},        {{1920, 1080}, {1919, 1079}, {1919, 1079}},
        {{1365, 768}, {0, 0}, {0, 0}},         {{1365, 768}, {1919, 1079}, {1364, 767}},
        {{1365, 768}, {960, 540}, {682, 384}}, {{1365, 768}, {1001, 501}, {712, 356}},
        {{1024, 768}, {0, 0}, {0, 96}},        {{1024, 768}, {1919, 1079}, {1023, 671}},
        {{1024, 768}, {-3, 2000}, {0, 671}},  // kept inside the frame's area
    };
    for (const auto& c : to_window) {
        SCOPED_TRACE(text(c.window) + " frame " + text(c.frame_position));
        const SDL_Point mapped = FrameView(c.window, frame_size).to_window(c.frame_position);
        EXPECT_TRUE(mapped == c.window_position) << text(mapped);
    }
}

// Every pixel of the smaller side maps to a pixel of the larger and back to itself.
TEST(FrameView, TheSmallerSidesPixelsComeBackUnchanged) {
    for (const SDL_Point window : {SDL_Point{1920, 1080}, SDL_Point{1365, 768}, SDL_Point{1024, 768}}) {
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
    const FrameView larger({3840, 2160}, frame_size);
    for (int x = 0; x < frame_size.x; ++x) {
        ASSERT_EQ(larger.to_frame(larger.to_window({x, 0})).x, x);
    }
}

TEST(FrameView, ADamagedRectangleMapsToTheWindowPixelsItReachesAndBack) {
    const FrameView view({1024, 768}, frame_size);
    EXPECT_TRUE(view.window_rect_of({0, 0, 1920, 1080}) == view.area())
        << text(view.window_rect_of({0, 0, 1920, 1080}));
    const struct {
        SDL_Rect frame_rect;
        SDL_Rect window_rect;
    } cases[] = {
        {{960, 540, 1, 1}, {511, 383, 3, 3}},  // frame 959–961 reach window 511.4–513.1
        {{0, 0, 10, 10}, {0, 96, 6, 6}},
        {{1910, 1070, 10, 10}, {1018, 666, 6, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.frame_rect));
        const SDL_Rect target = view.window_rect_of(c.frame_rect);
        EXPECT_TRUE(target == c.window_rect) << text(target);
        SDL_Rect shown = view.frame_rect_of(target);
        SDL_Rect covered{};
        SDL_IntersectRect(&shown, &c.frame_rect, &covered);
        EXPECT_TRUE(covered == c.frame_rect) << text(shown);
    }
}

}  // namespace
}  // namespace glimmet::testing
