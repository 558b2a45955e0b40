/*
 * Checks that an icon with a side longer than 256 pixels is shrunk before use, while a smaller one
 * keeps its size.
 */
#include "window/window_icon.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <string>

namespace glimmet::testing {
namespace {

TEST(WindowIcon, OneLargerThanTheLargestSideIsShrunkToItKeepingItsShape) {
    // The longer side sets the scale: 300 x 4000 shrinks by 256 / 4000, so its width of 19.2
    // becomes 19. For 4000 x 2 the height would be 0.128 but stays at 1.
    const struct {
        SDL_Point size;
        SDL_Point given;
    } cases[] = {
        {{64, 64}, {64, 64}},       {{256, 256}, {256, 256}}, {{2048, 2048}, {256, 256}},
        {{2048, 1024}, {256, 128}}, {{300, 4000}, {19, 256}}, {{4000, 2}, {256, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        SurfaceHandle icon = make_alpha_surface(c.size.x, c.size.y);
        const Colour half_seen{10, 20, 30, 128};
        fill(icon.get(), half_seen);
        const SurfaceHandle given = fit_for_window_icon(std::move(icon));
        ASSERT_EQ(given->w, c.given.x);
        ASSERT_EQ(given->h, c.given.y);
        EXPECT_EQ(given->format->format, alpha_format);
        // A uniform colour must survive the scaling, its half transparency included, right into
        // the last corner.
        EXPECT_EQ(colour_at(given.get(), given->w - 1, given->h - 1), half_seen);
    }
}

}  // namespace
}  // namespace glimmet::testing
