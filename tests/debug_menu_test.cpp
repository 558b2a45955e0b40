#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

constexpr int band_width = 700;

// The layer's rows top .. top + height - 1, left part.
std::vector<Uint32> band(SDL_Surface* layer, int top, int height) {
    std::vector<Uint32> pixels;
    for (int y = top; y < top + height; ++y) {
        for (int x = 0; x < band_width; ++x) {
            pixels.push_back(pixel_at(layer, x, y));
        }
    }
    return pixels;
}

// A band holding nothing but `text` drawn at x 10 in the content font.
std::vector<Uint32> expected_band(Glimmet& world, const std::string& text, int height) {
    const SurfaceHandle expected = make_alpha_surface(band_width, height);
    fill(expected.get(), Colour{0, 0, 0, 0});
    const SurfaceHandle line = world.fonts().at(20).render(text, Colour{255, 255, 255});
    draw_at(line.get(), expected.get(), 10, 0);
    return band(expected.get(), 0, height);
}

// Checks that the layer shows line `index` as `text`, inside its own band.
void expect_line(WorldHarness& h, int index, const std::string& text) {
    SCOPED_TRACE(text);
    const int top = 35 + 15 * index;
    EXPECT_EQ(band(h.world->debug_menu.surf.get(), top, 15), expected_band(*h.world, text, 15));
}

void expect_lines(WorldHarness& h, const std::vector<std::string>& lines) {
    ASSERT_EQ(lines.size(), 7U);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        expect_line(h, static_cast<int>(i), lines[i]);
    }
}

std::vector<std::string> first_frame_lines() {
    return {"(x, y): (960.0, 540.0)",
            "mouse_pos: (0, 0)",
            "nearest block pos: ([-16, -16],)",
            "walking sound: False",
            "fps: 0",
            "fullscreen: 1",
            "elapsed: 0"};
}

int white_ink_rows_below(SDL_Surface* layer, int from, int to) {
    int rows = 0;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < band_width; ++x) {
            if (colour_at(layer, x, y).a > 0) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST(DebugMenu, FirstFrameShowsTheStartValues) {
    WorldHarness h({.debug = true});
    // The values the first frame's drawing sees, before the frame's end times it.
    EXPECT_EQ(h.world->debug_menu.lines(), first_frame_lines());
    h.frame();
    expect_lines(h, first_frame_lines());
    SDL_Surface* layer = h.world->debug_menu.surf.get();
    // The title stands above the first line and has ink.
    EXPECT_GT(white_ink_rows_below(layer, 10, 35), 10);
    EXPECT_EQ(white_ink_rows_below(layer, 0, 10), 0);
    EXPECT_EQ(white_ink_rows_below(layer, 35 + 7 * 15, 300), 0);
    // Alpha 0: the scene shows unchanged around the text.
    EXPECT_EQ(colour_at(layer, 1000, 500).a, 0);
}

TEST(DebugMenu, ShowsTimingPointerAndWalkAsTheyChange) {
    WorldHarness h({.debug = true});
    h.frame();
    h.start_playing();
    h.frames(9);  // drawn after ten ticks of 16 ms: 62.5 frames per second, halves to even
    expect_lines(h, {"(x, y): (960.0, 540.0)", "mouse_pos: (960, 325)", "nearest block pos: ([944, 320],)",
                     "walking sound: False", "fps: 62", "fullscreen: 1", "elapsed: 0.16"});

    // A 16-ms and a 17-ms step to the left: 8 + 8.5 px.
    h.point_at(100, 100);
    h.hold(SDLK_a);
    h.clock.next_tick_ms = 17;
    h.frame();
    h.frame();
    // The line shows the flag as the previous frame left it; this frame's routine set it.
    EXPECT_TRUE(h.world->walking_sound_is_playing);
    expect_line(h, 3, "walking sound: False");
    h.release_all_keys();
    h.frame();
    // Ten ticks of 8 x 16 + 2 x 17 ms: 61.7 frames per second.
    expect_lines(h, {"(x, y): (943.5, 540.0)", "mouse_pos: (100, 100)", "nearest block pos: ([96, 96],)",
                     "walking sound: True", "fps: 62", "fullscreen: 1", "elapsed: 0.17"});
    EXPECT_EQ(h.world->x, 943.5);
}

TEST(DebugMenu, FrameRateRoundsToTheNearestWholeNumber) {
    WorldHarness h({.debug = true});
    h.clock.next_tick_ms = 17;  // 58.8 frames per second
    h.frames(11);
    expect_line(h, 4, "fps: 59");
}

TEST(DebugMenu, ClosedOverlayLeavesItsLayerAlone) {
    WorldHarness h;
    h.frame();
    SDL_Surface* layer = h.world->debug_menu.surf.get();
    EXPECT_EQ(white_ink_rows_below(layer, 0, 200), 0);
}

}  // namespace
}  // namespace glimmet::testing
