#include "harness/world_harness.h"

#include <gtest/gtest.h>

namespace glimmet::testing {
namespace {

// Mice can report button numbers that have no bit in SDL's 32-bit button mask.
TEST(OddMouseButtons, PressesOfButtonsWithoutAMaskBitNeitherChopNorBuild) {
    WorldHarness h;
    h.start_playing();
    TreeSprite& tree = *h.world->trees.front();
    tree.x = 300;
    tree.y = 700;
    tree.scale = 50;
    for (const int button : {0, 6, 33, 35, 64, 65, 67, 255}) {
        h.click(325, 725, static_cast<Uint8>(button), false);
    }
    h.frame();
    EXPECT_EQ(tree.health, 100);
    EXPECT_TRUE(h.world->blocks.empty());

    h.click(325, 725, SDL_BUTTON_LEFT, false);
    h.frame();
    EXPECT_EQ(tree.health, 90);
}

// A clock jump (a suspended machine) makes one step huge; the player may end up beyond int's range.
TEST(FarAway, ThePlayerAndTheBeeAreDrawnAnywhereWithoutHarm) {
    WorldHarness h;
    h.start_playing();
    for (const double far : {-3.0e9, -2147483643.0, 2147483600.0, 1.0e300, -1.0e300}) {
        h.world->x = far;
        h.world->y = -far;
        h.frames(2);
        EXPECT_EQ(h.world->x, far);
    }
    h.world->x = 960.0;
    h.clock.next_tick_ms = 2000000000;
    h.hold(SDLK_d);
    h.frames(3);
    EXPECT_GT(h.world->x, 1.0e9);
}

}  // namespace
}  // namespace glimmet::testing
