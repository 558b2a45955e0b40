/*
 * Plugs virtual joysticks in and out while the game runs, and checks after each frame that the
 * world's joystick map matches the devices SDL has attached. The fixture repeats every storm test
 * in play, in the inventory and in the main menu, and also checks that hotplugging never leaves
 * that mode. Events come either from real attach and detach calls or from made-up ones put in the
 * harness's queue; both are handled when a frame runs. The last test works without the fixture and
 * compares SDL's allocation count before and after whole worlds.
 */
#include "harness/virtual_pads.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <deque>
#include <string>

namespace glimmet::testing {
namespace {

enum class Mode { play, inventory, main_menu };

std::string mode_name(Mode mode) {
    switch (mode) {
        case Mode::play:
            return "play";
        case Mode::inventory:
            return "inventory";
        case Mode::main_menu:
            return "main_menu";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "?";
}

struct Layout {
    int axes;
    int buttons;
    int hats;
};

// Full pads, and pads with fewer axes, buttons and hats than the game reads.
constexpr std::array<Layout, 6> layouts{{{6, 10, 1}, {0, 0, 0}, {2, 1, 0}, {0, 3, 2}, {5, 9, 0}, {8, 16, 4}}};

// One world per test, brought into the mode given by the parameter before the body starts.
class HotplugStorm : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        world_.start_playing();
        if (GetParam() == Mode::inventory) {
            // The key is down for one frame and up for the next, so the menu opens and the test
            // body starts with no key held.
            world_.hold(SDLK_e);
            world_.frame();
            world_.release_all_keys();
            world_.frame();
        } else if (GetParam() == Mode::main_menu) {
            world_.hold(SDLK_ESCAPE);
            world_.frame();
            world_.release_all_keys();
            world_.frame();
        }
        // A fatal failure here keeps the test body from running in the wrong mode.
        ASSERT_TRUE(in_mode());
    }

    void TearDown() override {
        // Virtual devices belong to SDL, not to this world, so they would still be attached in the
        // next test. The frame lets the world handle the removals before its map is checked.
        VirtualPads::detach_all();
        world_.frame();
        EXPECT_TRUE(world_.world->joysticks.empty());
    }

    [[nodiscard]] bool in_mode() const {
        const Glimmet& w = *world_.world;
        switch (GetParam()) {
            case Mode::play:
                return !w.inventory_menu.is_open && !w.main_menu.is_open;
            case Mode::inventory:
                return w.inventory_menu.is_open;
            case Mode::main_menu:
                return !w.inventory_menu.is_open && w.main_menu.is_open;
        }
        return false;
    }

    // One frame, then the map must equal the attached devices and the mode must hold.
    void frame_and_check(const std::string& when) {
        // Attach and detach only change SDL's side; the map follows when a frame handles the
        // events. An ASSERT here leaves just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        world_.frame();
        world_.clear_trace();
        ASSERT_EQ(registered(*world_.world), VirtualPads::attached()) << when;
        ASSERT_TRUE(in_mode()) << when;
    }

    static SDL_JoystickID attach(const Layout& layout) {
        const SDL_JoystickID id = VirtualPads::attach(layout.axes, layout.buttons, layout.hats);
        // ASSERT needs a void function, so this is an EXPECT, and a failed attach still returns
        // its negative id.
        EXPECT_GE(id, 0) << SDL_GetError();
        return id;
    }

    WorldHarness world_;
};

TEST_P(HotplugStorm, ThousandAttachDetachCyclesKeepTheMapEqualToTheAttachedDevices) {
    // The oldest device is at the front. Every case empties the queue again before its cycle ends.
    std::deque<SDL_JoystickID> plugged;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        const std::string when = "cycle " + std::to_string(cycle);
        // Layouts go round every six cycles and the cases every four, so the pairs repeat after
        // twelve: cycle 7 uses layout 1 in case 3.
        const Layout& layout = layouts[static_cast<std::size_t>(cycle) % layouts.size()];
        switch (cycle % 4) {
            case 0:  // one in, next frame out
                plugged.push_back(attach(layout));
                ASSERT_NO_FATAL_FAILURE(frame_and_check(when));
                ASSERT_TRUE(VirtualPads::detach(plugged.front()));
                plugged.pop_front();
                break;
            case 1:  // in and out again before the game sees either event
                // Both events wait for the frame after the switch, and by then the device that the
                // added event speaks of is gone.
                ASSERT_TRUE(VirtualPads::detach(attach(layout)));
                break;
            case 2:  // two in, then both out in one frame
                plugged.push_back(attach(layout));
                // Taking the next layout makes the two pads differ: cycle 2 plugs in layouts 2 and
                // 3.
                plugged.push_back(attach(layouts[(static_cast<std::size_t>(cycle) + 1) % layouts.size()]));
                ASSERT_NO_FATAL_FAILURE(frame_and_check(when));
                ASSERT_TRUE(VirtualPads::detach(plugged.front()));
                plugged.pop_front();
                ASSERT_TRUE(VirtualPads::detach(plugged.front()));
                plugged.pop_front();
                break;
            default:  // the first of two goes while the second's arrival is still pending
                plugged.push_back(attach(layout));
                ASSERT_NO_FATAL_FAILURE(frame_and_check(when));
                plugged.push_back(attach(layouts[0]));
                // Once the first pad goes, the second moves from device index 1 to 0 before the
                // game has handled its arrival. Its instance id stays the same, and that is what
                // the check compares.
                ASSERT_TRUE(VirtualPads::detach(plugged.front()));
                plugged.pop_front();
                ASSERT_NO_FATAL_FAILURE(frame_and_check(when));
                ASSERT_TRUE(VirtualPads::detach(plugged.front()));
                plugged.pop_front();
                break;
        }
        // This frame handles the detach that each case ends with.
        ASSERT_NO_FATAL_FAILURE(frame_and_check(when));
        ASSERT_TRUE(world_.world->joysticks.empty()) << when;
    }
}

TEST_P(HotplugStorm, RemovalsOfUnknownInstanceIdsChangeNothing) {
    const SDL_JoystickID kept = attach(layouts[0]);
    const SDL_JoystickID bare = attach(layouts[1]);
    ASSERT_NO_FATAL_FAILURE(frame_and_check("attached"));
    ASSERT_EQ(world_.world->joysticks.size(), 2U);
    // Ids of attached devices are not negative, so the last sum is above both of them and cannot
    // match either.
    for (const SDL_JoystickID made_up : {-1, 0x7fff, INT_MAX, INT_MIN, kept + bare + 1000}) {
        world_.input.queued.push_back(device_removed(made_up));
        // The same removal twice in one frame, so the second also comes right after an unknown
        // one.
        world_.input.queued.push_back(device_removed(made_up));
        ASSERT_NO_FATAL_FAILURE(frame_and_check("made-up id " + std::to_string(made_up)));
    }
    // The other pad stays attached, so a removal that took the wrong entry would show in the map.
    ASSERT_TRUE(VirtualPads::detach(kept));
    ASSERT_NO_FATAL_FAILURE(frame_and_check("one detached"));
    // The removal of a device already gone is unknown too.
    world_.input.queued.push_back(device_removed(kept));
    ASSERT_NO_FATAL_FAILURE(frame_and_check("stale removal"));
    EXPECT_EQ(registered(*world_.world), (std::set<SDL_JoystickID>{bare}));
}

TEST_P(HotplugStorm, AddedEventsForDevicesThatAreGoneChangeNothing) {
    const SDL_JoystickID pad = attach(layouts[2]);
    ASSERT_NO_FATAL_FAILURE(frame_and_check("attached"));
    // With one pad attached only index 0 exists, so each of these points at no device.
    for (const int index : {-1, 1, 7, INT_MAX, INT_MIN}) {
        world_.input.queued.push_back(device_added(index));
        ASSERT_NO_FATAL_FAILURE(frame_and_check("index " + std::to_string(index)));
    }
    // A repeated added event for a device already registered keeps one entry.
    world_.input.queued.push_back(device_added(VirtualPads::index_of(pad)));
    ASSERT_NO_FATAL_FAILURE(frame_and_check("repeated"));
    // frame_and_check compares sets of ids, which cannot show a duplicate, so the size is checked
    // too.
    EXPECT_EQ(world_.world->joysticks.size(), 1U);
}

TEST_P(HotplugStorm, PadsWithoutAxesButtonsOrHatsAreReadAsIdle) {
    // Fewer axes than 5: a resting trigger (axis 4 and 5 of a game pad) reads -1 and would move the pointer.
    constexpr std::array<Layout, 4> short_pads{{{0, 0, 0}, {2, 1, 0}, {0, 3, 2}, {4, 9, 0}}};
    for (const Layout& layout : short_pads) {
        attach(layout);
    }
    // Taken before the world's first frame with the pads, so movement in that very frame counts as
    // well.
    const double x = world_.world->x;
    const double y = world_.world->y;
    const SDL_Point pointer = world_.input.pointer_at;
    // Over thirty frames even a small push per frame adds up, and the comparisons below allow no
    // tolerance.
    for (int i = 0; i < 30; ++i) {
        ASSERT_NO_FATAL_FAILURE(frame_and_check("frame " + std::to_string(i)));
    }
    EXPECT_EQ(world_.world->joysticks.size(), short_pads.size());
    EXPECT_EQ(world_.world->x, x);
    EXPECT_EQ(world_.world->y, y);
    EXPECT_EQ(world_.input.pointer_at.x, pointer.x);
    EXPECT_EQ(world_.input.pointer_at.y, pointer.y);
}

// The lambda supplies the end of each test's name. GoogleTest accepts only letters, digits and
// underscores there, which a new mode's name must respect.
INSTANTIATE_TEST_SUITE_P(EveryInputMode, HotplugStorm, ::testing::Values(Mode::play, Mode::inventory, Mode::main_menu),
                         [](const ::testing::TestParamInfo<Mode>& info) { return mode_name(info.param); });

// SDL counts its own allocations; a world that is gone must have returned them all.
TEST(SdlAllocations, ReturnToTheirCountBeforeAWorldAfterItIsDestroyed) {
    // The world is local to the lambda, so it is destroyed before the caller reads the count.
    const auto play_a_while = [] {
        WorldHarness world;
        world.start_playing();
        const SDL_JoystickID pad = VirtualPads::attach(6, 10, 1);
        world.frames(5);
        world.click(900, 700, SDL_BUTTON_RIGHT, false);
        world.frames(5);
        world.hold(SDLK_e);
        world.frames(3);
        VirtualPads::detach(pad);
        world.frames(3);
        VirtualPads::attach(0, 0, 0);  // still attached when the world goes
        world.frames(2);
    };
    play_a_while();  // first use sets up what SDL keeps for the process
    const int baseline = SDL_GetNumAllocations();
    for (int run = 0; run < 3; ++run) {
        play_a_while();
        // A single block lost per run would give baseline + 1, then + 2, then + 3. Equality also
        // demands that the pad left attached adds nothing from run to run.
        EXPECT_EQ(SDL_GetNumAllocations(), baseline) << "run " << run;
    }
}

}  // namespace
}  // namespace glimmet::testing
