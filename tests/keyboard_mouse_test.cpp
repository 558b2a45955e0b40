/*
 * Feeds held keys, wheel turns and mouse presses to a WorldHarness and checks what they do to the
 * world's position, hot bar slot, trees, blocks and menus. Input is only queued until a frame
 * runs, so the order of holding, releasing and running frames is itself under test. The world
 * begins in its main menu, which start_playing() leaves before the actions that need normal play.
 * The table tests build a new harness for each case, so nothing carries over between rows.
 */
#include "harness/meadow.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

// Counts the trace lines that are exactly "opens". The trace gains one when Escape closes the main
// menu and none when Escape opens it, so the count tells how often the key has closed the menu.
long opens_lines(const WorldHarness& h) {
    const auto lines = h.trace_lines();
    return std::count(lines.begin(), lines.end(), "opens");
}

void point_at_centre(WorldHarness& h, const TreeSprite& tree) {
    h.point_at(tree.x + tree.scale / 2, tree.y + tree.scale / 2);
}

// tick_ms times frames is the length of the walk, and dx and dy are the total shift expected in
// pixels. y grows downwards, so walking up gives a negative dy.
struct Walk {
    const char* name;
    std::vector<SDL_Keycode> keys;
    int tick_ms;
    int frames;
    double dx;
    double dy;
};

TEST(KeyboardWalking, MovesFiveHundredPixelsPerSecondOfFrameTimeUnscaledAndUnbounded) {
    // At 500 pixels per second, 100 frames of 10 ms and 20 frames of 50 ms both last one second
    // and give 500, while 125 frames of 16 ms last two seconds and give 1000. A diagonal gets the
    // full 500 on both axes. The last case walks three seconds from x 960 to 2460, beyond the
    // 1920-pixel frame.
    const std::vector<Walk> walks{
        {"D at 10 ms", {SDLK_d}, 10, 100, 500, 0},
        {"D at 50 ms", {SDLK_d}, 50, 20, 500, 0},
        {"D at 16 ms, two seconds", {SDLK_d}, 16, 125, 1000, 0},
        {"Right arrow", {SDLK_RIGHT}, 50, 20, 500, 0},
        {"A and D cancel", {SDLK_a, SDLK_d}, 50, 20, 0, 0},
        {"W and D diagonal", {SDLK_w, SDLK_d}, 50, 20, 500, -500},
        {"S and Left", {SDLK_s, SDLK_LEFT}, 50, 20, -500, 500},
        {"Up and Down cancel", {SDLK_UP, SDLK_DOWN}, 50, 20, 0, 0},
        {"off the screen", {SDLK_d}, 1000, 3, 1500, 0},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        WorldHarness h;
        h.clock.next_tick_ms = walk.tick_ms;
        h.start_playing();
        const double x0 = h.world->x;
        const double y0 = h.world->y;
        for (const SDL_Keycode key : walk.keys) {
            h.hold(key);
        }
        h.frames(walk.frames);
        // Adding up many floating-point steps can gather rounding error, so the sum is compared
        // within a tolerance.
        EXPECT_NEAR(h.world->x - x0, walk.dx, 1e-6);
        EXPECT_NEAR(h.world->y - y0, walk.dy, 1e-6);
    }
}

// D is already down during the first frame, yet x stays at 960 because no frame time has been
// measured by then. The next frame moves 8 pixels, which is 500 pixels per second over 16 ms.
TEST(KeyboardWalking, FirstFrameStepsNothing) {
    WorldHarness h;
    h.hold(SDLK_d);
    h.start_playing();  // the first frame, handed on to normal play by the button
    EXPECT_EQ(h.world->x, 960.0);
    h.frame();
    EXPECT_DOUBLE_EQ(h.world->x, 968.0);
}

TEST(HotBarByKeysAndWheel, StepsEveryFrameOrPerEventWithTheOvershootRule) {
    struct Case {
        const char* name;
        std::vector<SDL_Keycode> keys;
        int frames;
        std::vector<int> wheel;  // amounts sent in the first frame
        int expected;
    };
    // Slots run from 0 to 9. A held key steps one slot per frame, so twelve frames of K go up to
    // 9, wrap to 0 and end on 2. A wheel event adds its whole amount at once, and passing 9 lands
    // on slot 0 whatever the excess: 3, 6, 9, then 12 becomes 0 and not 2. Going below 0 lands on
    // 9.
    const std::vector<Case> cases{
        {"K three frames", {SDLK_k}, 3, {}, 3},
        {"K twelve frames wraps", {SDLK_k}, 12, {}, 2},
        {"J below the first slot", {SDLK_j}, 1, {}, 9},
        {"K and J cancel", {SDLK_k, SDLK_j}, 5, {}, 0},
        {"wheel 0", {}, 1, {0}, 0},
        {"wheel 3", {}, 1, {3}, 3},
        {"wheel 3 four times overshoots to slot 0", {}, 1, {3, 3, 3, 3}, 0},
        {"wheel towards the user", {}, 1, {-1}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldHarness h;
        h.start_playing();
        ASSERT_EQ(selected_slot(h), 0);
        for (const SDL_Keycode key : c.keys) {
            h.hold(key);
        }
        for (const int amount : c.wheel) {
            h.wheel(amount);
        }
        h.frames(c.frames);
        EXPECT_EQ(selected_slot(h), c.expected);
    }
}

TEST(MouseButtons, AttackAndPlaceByTheButtonsHeldIncludingThePressedOne) {
    struct Case {
        const char* name;
        Uint32 held_before;
        std::vector<Uint8> presses;  // mouse-button-down events in one frame
        bool keep_held;
        int frames_after;  // further frames with the buttons as they are
        int attacks;
        std::size_t blocks;
    };
    // A press event acts for the buttons down at that moment: with left held, a right press both
    // attacks and builds, and a middle press attacks. Without an event nothing happens, however
    // long left is held. Two left presses in one frame are two attacks, taking health from 100 to
    // 80.
    const std::vector<Case> cases{
        {"quick click", 0, {SDL_BUTTON_LEFT}, false, 0, 1, 0},
        {"held left does not repeat", 0, {SDL_BUTTON_LEFT}, true, 3, 1, 0},
        {"left held, no event", SDL_BUTTON_LMASK, {}, true, 3, 0, 0},
        {"two left presses in one frame", 0, {SDL_BUTTON_LEFT, SDL_BUTTON_LEFT}, false, 0, 2, 0},
        {"right press with left held", SDL_BUTTON_LMASK, {SDL_BUTTON_RIGHT}, true, 0, 1, 1},
        {"middle press with left held", SDL_BUTTON_LMASK, {SDL_BUTTON_MIDDLE}, true, 0, 1, 0},
        {"right press alone", 0, {SDL_BUTTON_RIGHT}, false, 0, 0, 1},
        {"middle press alone", 0, {SDL_BUTTON_MIDDLE}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldHarness h;
        h.start_playing();
        const TreeSprite& tree = lone_tree(h);
        point_at_centre(h, tree);
        // Changes the held state without sending an event, which gives the "left held, no event"
        // case a button that is down but was never pressed.
        h.input.buttons = c.held_before;
        for (const Uint8 button : c.presses) {
            h.click(h.input.pointer_at.x, h.input.pointer_at.y, button, c.keep_held);
        }
        h.frames(1 + c.frames_after);
        EXPECT_EQ(tree.health, 100 - 10 * c.attacks);
        EXPECT_EQ(h.world->blocks.size(), c.blocks);
    }
}

// A slow frame can find the pointer far from where a click happened: the click
// still acts where it was made.
TEST(MouseButtons, AClickActsWhereItHappenedNotWhereThePointerWentSince) {
    WorldHarness h;
    h.start_playing();
    const TreeSprite& tree = lone_tree(h);
    const SDL_Point centre{tree.x + tree.scale / 2, tree.y + tree.scale / 2};
    const SDL_Point ground = open_ground(h);

    h.click(centre.x, centre.y, SDL_BUTTON_LEFT, false);
    h.point_at(ground.x, ground.y);
    h.frame();
    EXPECT_EQ(tree.health, 90) << "a click on the tree, the pointer moved off since";

    h.click(ground.x, ground.y, SDL_BUTTON_LEFT, false);
    h.point_at(centre.x, centre.y);
    h.frame();
    EXPECT_EQ(tree.health, 90) << "a click beside the tree, the pointer moved onto it since";

    // The cell comes from the click: two pixels are taken off and the result goes down to a
    // multiple of 16, so 100 gives 98 and then 96, and 900 gives 898 and then 896. The pointer's
    // (500, 300) would give 496 and 288.
    h.click(100, 900, SDL_BUTTON_RIGHT, false);
    h.point_at(500, 300);
    h.frame();
    ASSERT_EQ(h.world->blocks.size(), 1U);
    EXPECT_EQ(h.world->blocks.begin()->first, "([96, 896],)") << "a right click, the pointer moved since";
}

// A press while another button drags outside the window can lie anywhere; it
// acts at the nearest edge of the frame.
TEST(MouseButtons, APressOffTheFrameActsAtItsNearestEdge) {
    struct Case {
        int x;
        int y;
        const char* cell;
    };
    // Coordinates are limited to the 1920 by 1080 frame before the two-pixel shift. So -40 becomes
    // 0, then -2, then cell -16, and 3000 becomes 1919, 1917, then 1904. Shifting first would
    // overflow at the smallest int.
    const std::vector<Case> cases{
        {-40, 500, "([-16, 496],)"},
        {3000, -1, "([1904, -16],)"},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "([-16, 1072],)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        WorldHarness h;
        h.start_playing();
        h.click(c.x, c.y, SDL_BUTTON_RIGHT, false);
        h.point_at(500, 300);
        h.frame();
        ASSERT_EQ(h.world->blocks.size(), 1U);
        EXPECT_EQ(h.world->blocks.begin()->first, c.cell);
    }
}

TEST(EscapeToggle, OpensOncePerPressAndClosesWithOpensTrace) {
    WorldHarness h;
    h.start_playing();
    h.hold(SDLK_ESCAPE);
    h.frame();
    EXPECT_TRUE(h.world->main_menu.is_open);
    h.frames(3);
    EXPECT_TRUE(h.world->main_menu.is_open);
    EXPECT_EQ(opens_lines(h), 0);
    h.release_all_keys();
    // The release is noticed only because a frame runs with the key up; that frame arms the toggle
    // for the next press.
    h.frame();
    EXPECT_TRUE(h.world->main_menu.is_open);
    h.hold(SDLK_ESCAPE);
    h.frame();
    EXPECT_FALSE(h.world->main_menu.is_open);
    EXPECT_EQ(opens_lines(h), 1);
    // Still held in normal play: the flag spent by closing keeps it shut.
    h.frames(2);
    EXPECT_FALSE(h.world->main_menu.is_open);
}

TEST(EscapeToggle, EscapeAndETogetherOpenBothAndTheInventoryHoldsTheInput) {
    WorldHarness h;
    h.start_playing();
    h.hold(SDLK_ESCAPE);
    h.hold(SDLK_e);
    h.frame();
    EXPECT_TRUE(h.world->main_menu.is_open);
    EXPECT_TRUE(h.world->inventory_menu.is_open);

    // Inventory mode: Escape, released and pressed again, does nothing.
    h.release_all_keys();
    h.frame();
    h.hold(SDLK_ESCAPE);
    h.frame();
    EXPECT_TRUE(h.world->main_menu.is_open);
    EXPECT_TRUE(h.world->inventory_menu.is_open);

    // E closes the inventory; then the main menu holds the input.
    h.release_all_keys();
    h.frame();
    h.hold(SDLK_e);
    h.frame();
    EXPECT_FALSE(h.world->inventory_menu.is_open);
    EXPECT_TRUE(h.world->main_menu.is_open);
    // Escape was released only in inventory mode, which left its flag spent.
    h.release_all_keys();
    // Released and pressed with no frame between, so menu mode has not yet seen Escape up and the
    // menu stays open. The frame without keys further down is what lets the next press close it.
    h.hold(SDLK_ESCAPE);
    h.frame();
    EXPECT_TRUE(h.world->main_menu.is_open);
    h.release_all_keys();
    h.frame();
    h.hold(SDLK_ESCAPE);
    h.frame();
    EXPECT_FALSE(h.world->main_menu.is_open);
    EXPECT_EQ(opens_lines(h), 1);
}

TEST(InventoryMode, IgnoresEverythingButItsToggle) {
    WorldHarness h;
    h.start_playing();
    const TreeSprite& tree = lone_tree(h);
    h.hold(SDLK_e);
    h.frame();
    ASSERT_TRUE(h.world->inventory_menu.is_open);
    // E has to come up here, or holding it at the end of the test would not be a new press.
    h.release_all_keys();
    const double x0 = h.world->x;
    const double y0 = h.world->y;
    for (const SDL_Keycode key : {SDLK_d, SDLK_s, SDLK_k, SDLK_ESCAPE, SDLK_F3}) {
        h.hold(key);
    }
    h.wheel(3);
    point_at_centre(h, tree);
    h.click(h.input.pointer_at.x, h.input.pointer_at.y, SDL_BUTTON_LEFT);
    h.click(h.input.pointer_at.x, h.input.pointer_at.y, SDL_BUTTON_RIGHT);
    h.frames(3);
    EXPECT_EQ(h.world->x, x0);
    EXPECT_EQ(h.world->y, y0);
    EXPECT_EQ(selected_slot(h), 0);
    EXPECT_EQ(tree.health, 100);
    EXPECT_TRUE(h.world->blocks.empty());
    EXPECT_FALSE(h.world->main_menu.is_open);
    EXPECT_FALSE(h.world->debug_menu.is_open);
    EXPECT_TRUE(h.world->inventory_menu.is_open);
    h.hold(SDLK_e);
    h.frame();
    EXPECT_FALSE(h.world->inventory_menu.is_open);
}

TEST(MenuMode, IgnoresEWalkingAndTheHotBar) {
    WorldHarness h;
    h.start_playing();
    h.hold(SDLK_ESCAPE);
    h.frame();
    ASSERT_TRUE(h.world->main_menu.is_open);
    h.release_all_keys();
    const double x0 = h.world->x;
    for (const SDL_Keycode key : {SDLK_e, SDLK_d, SDLK_k}) {
        h.hold(key);
    }
    h.wheel(3);
    h.frames(3);
    EXPECT_FALSE(h.world->inventory_menu.is_open);
    EXPECT_EQ(h.world->inventory_open_debounce, 1);
    EXPECT_EQ(h.world->x, x0);
    EXPECT_EQ(selected_slot(h), 0);
    EXPECT_TRUE(h.world->main_menu.is_open);
}

}  // namespace
}  // namespace glimmet::testing
