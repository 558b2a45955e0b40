#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace glimmet::testing {
namespace {

TEST(Bee, FirstFrameTakesOneStepOfAtMostTwoPixelsPerAxis) {
    WorldHarness world;
    const Bee& bee = world.world->bee;
    EXPECT_EQ(bee.x, 0);
    EXPECT_EQ(bee.y, 0);
    EXPECT_EQ(bee.bee->w, 21);
    EXPECT_EQ(bee.bee->h, 17);
    world.frame();
    EXPECT_LE(std::abs(bee.x), 2);
    EXPECT_LE(std::abs(bee.y), 2);
    // A random walk: over many frames it leaves the +-2 box, one step at a time.
    int last_x = bee.x;
    int last_y = bee.y;
    bool wandered = false;
    for (int frame = 0; frame < 100; ++frame) {
        world.frame();
        EXPECT_LE(std::abs(bee.x - last_x), 2);
        EXPECT_LE(std::abs(bee.y - last_y), 2);
        last_x = bee.x;
        last_y = bee.y;
        wandered = wandered || std::abs(bee.x) > 2 || std::abs(bee.y) > 2;
    }
    EXPECT_TRUE(wandered);
}

TEST(Bee, IsCentredOnThePlayerWithItsOffsetTruncatedTowardZero) {
    WorldHarness world;
    Bee& bee = world.world->bee;
    // The bee is 21 x 17: its half sides are 10.5 and 8.5. The expected corner is
    // base + the offset after this draw's step.
    struct Case {
        double player_x;
        double player_y;
        int offset_before;
        int base_left;
        int base_top;
    };
    const Case cases[] = {
        {960.0, 540.0, 0, 949, 531},     // 949.5 and 531.5 drop their halves
        {960.7, 540.9, 0, 950, 532},     // 950.2, 532.4
        {5.2, 3.4, 0, -5, -5},           // -5.3 and -5.1 go to -5, not -6
        {-3.0, -1.5, 0, -13, -10},       // -13.5 to -13; -10.0 stays
        {960.0, 540.0, 300, 949, 531},   // nothing pulls a far bee back
        {1500.25, 80.0, -40, 1489, 71},  // 1489.75, 71.5
    };
    int unequal_steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.player_x << "," << c.player_y << " offset " << c.offset_before);
        bee.x = c.offset_before;
        bee.y = c.offset_before;
        // A copy of the random source tells the step: x first, then y.
        RandomSource peek = world.world->random();
        const int step_x = peek.between(-2, 2);
        const int step_y = peek.between(-2, 2);
        unequal_steps += step_x != step_y ? 1 : 0;
        SurfaceHandle seen = make_opaque_surface(1920, 1080);
        fill(seen.get(), Glimmet::sky);
        bee.draw(seen.get(), c.player_x, c.player_y);
        EXPECT_EQ(bee.x, c.offset_before + step_x);
        EXPECT_EQ(bee.y, c.offset_before + step_y);

        const int left = c.base_left + bee.x;
        const int top = c.base_top + bee.y;
        SurfaceHandle expected = make_opaque_surface(1920, 1080);
        fill(expected.get(), Glimmet::sky);
        draw_at(bee.bee.get(), expected.get(), left, top);
        int bee_pixels = 0;
        for (int y = std::max(top - 3, 0); y < top + 20; ++y) {
            for (int x = std::max(left - 3, 0); x < left + 24; ++x) {
                ASSERT_EQ(colour_at(seen.get(), x, y), colour_at(expected.get(), x, y)) << x << "," << y;
                bee_pixels += colour_at(seen.get(), x, y) == Glimmet::sky ? 0 : 1;
            }
        }
        EXPECT_GT(bee_pixels, 0);
    }
    EXPECT_GT(unequal_steps, 0);  // else the order of the two steps would not show
}

}  // namespace
}  // namespace glimmet::testing
