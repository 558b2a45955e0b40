// What the window shows after a window event: another window uncovered the
// game's, or it came back from being minimised. The world draws only what
// changed, so the whole frame must be shown again all the same.
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace glimmet::testing {
namespace {

constexpr Colour spoilt{255, 0, 255};

// Paints the window over, as an X server leaves an uncovered window: the frame is not in it.
SDL_Surface* spoil_window(const WorldHarness& h) {
    SDL_Surface* shown = SDL_GetWindowSurface(h.world->window());
    fill(shown, spoilt);
    return shown;
}

long long spoilt_pixels(SDL_Surface* shown) {
    const Uint32 spoilt_pixel = SDL_MapRGB(shown->format, spoilt.r, spoilt.g, spoilt.b);
    const std::vector<Uint32> pixels = pixels_of(shown);
    return std::count(pixels.begin(), pixels.end(), spoilt_pixel);
}

class WindowEvent : public ::testing::TestWithParam<SDL_WindowEventID> {};

TEST_P(WindowEvent, ShowsTheWholeFrameAgainInTheNextPresent) {
    WorldHarness h;
    h.frame();
    h.start_playing();
    h.frames(3);

    // Without an event only what changed is shown: the paint stays nearly everywhere.
    SDL_Surface* shown = spoil_window(h);
    h.frame();
    ASSERT_GT(spoilt_pixels(shown), shown->w * shown->h / 2);

    shown = spoil_window(h);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = GetParam();
    event.window.windowID = SDL_GetWindowID(h.world->window());
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    h.frame();
    shown = SDL_GetWindowSurface(h.world->window());
    EXPECT_EQ(spoilt_pixels(shown), 0);
    EXPECT_TRUE(pixels_of(shown) == pixels_of(h.world->screen));
}

INSTANTIATE_TEST_SUITE_P(Repaint, WindowEvent, ::testing::Values(SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED),
                         [](const ::testing::TestParamInfo<SDL_WindowEventID>& info) {
                             return info.param == SDL_WINDOWEVENT_EXPOSED ? "Exposed" : "Restored";
                         });

}  // namespace
}  // namespace glimmet::testing
