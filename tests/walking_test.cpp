#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmet::testing {
namespace {

class Walking : public ::testing::Test {
protected:
    void SetUp() override {
        h.frame();
        h.start_playing();
    }

    bool sound_flag() const { return h.world->walking_sound_is_playing; }
    const Sound& sound() const { return h.world->walking_sound; }

    WorldHarness h;
};

TEST(WalkingStart, FirstRunIsAStandingFrame) {
    WorldHarness h;
    SDL_Surface* first = h.world->glimmet;
    EXPECT_EQ(first, h.world->glimmets.entry(0));
    h.frame();
    EXPECT_FALSE(h.world->walking_sound_is_playing);
    EXPECT_EQ(h.world->walking_sound.starts(), 0);
    EXPECT_EQ(h.world->glimmet, first);
    EXPECT_EQ(h.world->debounce_walk_img, 0.0);
    ASSERT_TRUE(h.world->last_x && h.world->last_y);
    EXPECT_EQ(*h.world->last_x, 960.0);
    EXPECT_EQ(*h.world->last_y, 540.0);
}

TEST_F(Walking, SoundStartsOnceForAWalkLongerThanTheSound) {
    h.hold(SDLK_d);
    h.frame();  // the input of this frame moves the player
    EXPECT_FALSE(sound_flag());
    h.frame();  // and this frame's routine sees it
    EXPECT_TRUE(sound_flag());
    EXPECT_EQ(sound().starts(), 1);
    EXPECT_TRUE(sound().is_playing());

    // Keep walking until the mixer has played the sound to its end.
    for (int i = 0; i < 1000 && sound().is_playing(); ++i) {
        SDL_Delay(10);
        h.frame();
    }
    ASSERT_FALSE(sound().is_playing());
    h.frames(3);
    EXPECT_TRUE(sound_flag());
    EXPECT_EQ(sound().starts(), 1);

    // One standing frame clears the flag; the next walk starts the sound again.
    h.release_all_keys();
    h.frames(2);
    EXPECT_FALSE(sound_flag());
    h.hold(SDLK_d);
    h.frames(2);
    EXPECT_TRUE(sound_flag());
    EXPECT_EQ(sound().starts(), 2);
}

TEST(WalkingOverlay, OpeningAnOverlayDuringAWalkStopsTheSoundAFrameLater) {
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_e}) {
        SCOPED_TRACE(key == SDLK_ESCAPE ? "main menu" : "inventory");
        WorldHarness h;
        h.frame();
        h.start_playing();
        h.hold(SDLK_d);
        h.frames(3);
        ASSERT_TRUE(h.world->walking_sound_is_playing);
        h.hold(key);
        h.frame();  // still walks, and opens the overlay
        ASSERT_TRUE(h.world->main_menu.is_open || h.world->inventory_menu.is_open);
        h.frame();  // the overlay's mode moves nothing; the last step is still seen
        EXPECT_TRUE(h.world->walking_sound_is_playing);
        EXPECT_TRUE(h.world->walking_sound.is_playing());
        const double x = h.world->x;
        h.frame();
        EXPECT_EQ(h.world->x, x);
        EXPECT_FALSE(h.world->walking_sound_is_playing);
        EXPECT_FALSE(h.world->walking_sound.is_playing());
    }
}

TEST_F(Walking, EachImageIsDrawnForFiveMovingFramesAtSixtyFramesPerSecond) {
    const PlayerFrameCycle& cycle = h.world->glimmets;
    h.hold(SDLK_a);
    h.frame();
    // From the first moving frame on, every frame takes the next entry of the cycle.
    for (std::size_t moving = 1; moving <= 3 * cycle.length(); ++moving) {
        h.frame();
        ASSERT_EQ(h.world->glimmet, cycle.entry(moving % cycle.length())) << "moving frame " << moving;
        ASSERT_EQ(h.world->debounce_walk_img, 0.15);
    }

    // Standing keeps the image reached, while the delay goes on falling.
    SDL_Surface* reached = h.world->glimmet;
    h.release_all_keys();
    h.frames(4);
    EXPECT_EQ(h.world->glimmet, reached);
    EXPECT_LT(h.world->debounce_walk_img, 0.15 - 3 * 0.16);

    // The walk resumes where it stopped, advancing in its first moving frame.
    h.hold(SDLK_a);
    h.frames(2);
    EXPECT_EQ(h.world->glimmet, cycle.entry(1));
}

TEST(WalkingPace, TheCycleAdvancesOnlyOnceTheDelayIsBelowZero) {
    struct Case {
        int tick_ms;
        std::size_t frames_per_step;
    };
    // 0.15 - 0.1 and 0.15 - 0.15 are not below zero; 0.15 - 0.16 is.
    for (const Case c : {Case{10, 2}, Case{15, 2}, Case{16, 1}, Case{40, 1}}) {
        SCOPED_TRACE(c.tick_ms);
        WorldHarness h;
        h.frame();
        h.start_playing();
        const PlayerFrameCycle& cycle = h.world->glimmets;
        h.clock.next_tick_ms = c.tick_ms;
        h.hold(SDLK_w);
        h.frame();
        for (std::size_t moving = 1; moving <= 12; ++moving) {
            h.frame();
            const std::size_t steps = (moving + c.frames_per_step - 1) / c.frames_per_step;
            EXPECT_EQ(h.world->glimmet, cycle.entry(steps % cycle.length())) << "moving frame " << moving;
        }
    }
}

}  // namespace
}  // namespace glimmet::testing
