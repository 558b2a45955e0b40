/*
 * Runs a whole game world frame by frame with virtual controllers and held keys, and checks what
 * they do to walking, the pointer, attacks, the hot bar and the overlays. Most tests start from
 * Play, which enters normal play, plugs in the controllers and spends one frame on registering
 * them. A test then sets axes, buttons, hats or keys, runs frames, and reads the world's fields,
 * the recorded pointer moves, the rumble requests or the trace. Input stays as set until it is
 * changed, so several frames in a row stand for something held down. The debounce flags tell which
 * path handled a press: the one that acted reads 0 while the input is held, and the others stay at
 * 1.
 */
#include "input/controllers.h"
#include "harness/meadow.h"
#include "harness/virtual_controller.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

// Positive readings are divided by 32767 and negative ones by 32768, so this gives exactly 1.0 and
// -32768 gives exactly -1.0.
constexpr Sint16 full = 32767;
// This comes to 16384 / 32767, a trace above one half, so 32 pixels times it is still 16 after
// truncation. On the negative side it is exactly one half.
constexpr Sint16 half = 16384;
constexpr double d = 8.0;  // the walking step after a 16-ms frame

// A world in normal play with controllers plugged in and registered.
struct Play {
    // A count of 0 gives a world without controllers that has still run the same frame as the
    // others.
    explicit Play(int count = 1, ControllerShape shape = {}) {
        h.start_playing();
        plug(count, shape);
    }
    // Adds to the controllers already there. The frame lets the world register them before a test
    // sets any input, and clearing the trace afterwards lets tests compare all of it with what
    // they expect.
    void plug(int count, ControllerShape shape = {}) {
        for (int i = 0; i < count; ++i) {
            pads.push_back(std::make_unique<VirtualController>(shape));
        }
        h.frame();
        h.clear_trace();
    }
    VirtualController& pad(std::size_t i = 0) { return *pads.at(i); }

    WorldHarness h;
    std::vector<std::unique_ptr<VirtualController>> pads;  // after h: detached before the world goes
};

// The controller exists before the world has run a frame, so it has to be registered while the
// main menu is still showing. Button 5 then moves the selection from slot 0 to slot 1.
TEST(ControllerHotPlug, AttachedBeforeTheFirstFrameWorksOncePlaying) {
    WorldHarness h;
    VirtualController pad;
    h.frame();  // main menu
    EXPECT_EQ(h.world->joysticks.size(), 1U);
    EXPECT_TRUE(h.world->joysticks.contains(pad.id()));
    h.start_playing();
    pad.button(5, true);
    h.frame();
    EXPECT_EQ(selected_slot(h), 1);
}

TEST(ControllerHotPlug, RemovalOfAnUnknownIdChangesNothing) {
    Play p;
    SDL_Event removed{};
    removed.type = SDL_JOYDEVICEREMOVED;
    // The offset gives an id that no registered controller has.
    removed.jdevice.which = p.pad().id() + 1000;
    p.h.input.queued.push_back(removed);
    p.h.frame();
    ASSERT_EQ(p.h.world->joysticks.size(), 1U);
    // Counting the map is not enough: the press shows that the remaining controller is still being
    // read.
    p.pad().button(5, true);
    p.h.frame();
    EXPECT_EQ(selected_slot(p.h), 1);
}

TEST(ControllerHotPlug, PluggedInAndOutWithinOneFrameIsSkipped) {
    WorldHarness h;
    h.start_playing();
    VirtualController pad;
    // Arrival and removal both happen before the next frame, so the world hears of a device that
    // can no longer be opened.
    pad.detach();
    h.frame();
    EXPECT_TRUE(h.world->joysticks.empty());
    h.hold(SDLK_ESCAPE);
    h.frame();
    EXPECT_TRUE(h.world->main_menu.is_open);
    // The keyboard-only path took this press, which shows that the skipped device does not count
    // as a controller.
    EXPECT_EQ(h.world->main_open_debounce, 0);
}

TEST(ControllerHotPlug, RemovedBehindAnOverlayLeavesTheMap) {
    struct Case {
        int button;
        std::function<bool(const Glimmet&)> overlay_open;
    };
    const std::vector<Case> cases{
        {9, [](const Glimmet& w) { return w.main_menu.is_open; }},
        {2, [](const Glimmet& w) { return w.inventory_menu.is_open; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Play p;
        p.pad().button(c.button, true);
        p.h.frame();
        ASSERT_TRUE(c.overlay_open(*p.h.world));
        // The button is let go first, so the overlay cannot be closed by its own button in the
        // frame of the removal.
        p.pad().button(c.button, false);
        p.pad().detach();
        p.h.frame();
        EXPECT_TRUE(p.h.world->joysticks.empty());
        EXPECT_TRUE(c.overlay_open(*p.h.world));
    }
}

// Escape is first seen in the very frame that registers the controller. The controller pass must
// handle it, and the keyboard toggle must not, or the menu would open and close again within one
// frame.
TEST(ControllerHotPlug, ArrivalFrameSkipsKeyboardTogglesAndRunsThePass) {
    WorldHarness h;
    h.start_playing();
    h.hold(SDLK_ESCAPE);
    VirtualController pad;
    h.frame();
    EXPECT_TRUE(h.world->main_menu.is_open);
    EXPECT_EQ(h.world->main_open_debounce, 1);
    EXPECT_EQ(h.world->controller_main_open_debounce, 0);
    h.frames(2);
    EXPECT_TRUE(h.world->main_menu.is_open);
    EXPECT_EQ(trace_lines_equal_to(h, "opens"), 0);
}

// The keyboard-only toggle and the controller pass keep separate flags, so when a controller comes
// or goes a key that is already down moves from one to the other. It must not look like a new
// press there, or the overlay would close again.
TEST(ControllerHotPlug, HeldKeyActsOnceWhileAControllerArrivesOrLeaves) {
    struct Case {
        const char* name;
        SDL_Keycode key;
        bool arrives;  // else a registered controller leaves
        std::function<bool(const Glimmet&)> open;
    };
    const auto inventory = [](const Glimmet& w) { return w.inventory_menu.is_open; };
    const auto main_menu = [](const Glimmet& w) { return w.main_menu.is_open; };
    const auto debug = [](const Glimmet& w) { return w.debug_menu.is_open; };
    const std::vector<Case> cases{
        {"E, arriving", SDLK_e, true, inventory},
        {"E, leaving", SDLK_e, false, inventory},
        {"Escape, arriving", SDLK_ESCAPE, true, main_menu},
        {"Escape, leaving", SDLK_ESCAPE, false, main_menu},
        {"F3, arriving", SDLK_F3, true, debug},
        {"F3, leaving", SDLK_F3, false, debug},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world starts on the opposite side of the change: without a controller when one is to
        // arrive, with one when it is to leave.
        Play p(c.arrives ? 0 : 1);
        p.h.hold(c.key);
        p.h.frame();
        ASSERT_TRUE(c.open(*p.h.world));
        if (c.arrives) {
            p.plug(1);
        } else {
            p.pad().detach();
            p.h.frame();
        }
        ASSERT_EQ(p.h.world->joysticks.empty(), !c.arrives);
        // With the frame of the change this makes three frames, so an overlay that flips in each
        // of them would end closed and fail the check.
        p.h.frames(2);
        EXPECT_TRUE(c.open(*p.h.world));
        // Released and pressed again, it acts as the next press.
        p.h.release_all_keys();
        p.h.frames(2);
        EXPECT_TRUE(c.open(*p.h.world));
        p.h.hold(c.key);
        p.h.frame();
        EXPECT_FALSE(c.open(*p.h.world));
    }
}

// The counterpart of the held key: carrying over the state of a key must not swallow a press that
// is first seen in the frame of the change.
TEST(ControllerHotPlug, NewPressInTheFrameAControllerArrivesOrLeavesActs) {
    for (const bool arrives : {true, false}) {
        SCOPED_TRACE(arrives ? "arriving" : "leaving");
        Play p(arrives ? 0 : 1);
        // This frame runs with no key down, so the E that follows is certainly new.
        p.h.frame();
        p.h.hold(SDLK_e);
        if (arrives) {
            p.pads.push_back(std::make_unique<VirtualController>());
        } else {
            p.pad().detach();
        }
        p.h.frame();
        EXPECT_EQ(p.h.world->joysticks.empty(), !arrives);
        EXPECT_TRUE(p.h.world->inventory_menu.is_open);
    }
}

TEST(ControllerHotPlug, DeviceWithFewerAxesButtonsAndHatsReadsIdle) {
    {
        // The shape lists axes, buttons and hats in that order. With none of them the keyboard
        // must still walk and open the inventory, and the press still goes through the
        // controller's flag, because the device is registered.
        Play p(1, {0, 0, 0});
        p.h.hold(SDLK_d);
        p.h.hold(SDLK_e);
        const double x0 = p.h.world->x;
        p.h.frame();
        EXPECT_DOUBLE_EQ(p.h.world->x - x0, d);
        EXPECT_EQ(p.h.input.moves.size(), 0U);
        EXPECT_TRUE(p.h.world->inventory_menu.is_open);
        EXPECT_EQ(p.h.world->controller_inventory_open_debounce, 0);
    }
    {
        // Axes 0 and 1 and buttons 0 to 2 exist here. They work as usual, while the absent button
        // 5 reads as released and leaves slot 0 selected.
        Play p(1, {2, 3, 0});
        p.pad().axis(0, full);
        p.pad().button(2, true);
        const double x0 = p.h.world->x;
        p.h.frame();
        EXPECT_DOUBLE_EQ(p.h.world->x - x0, d);
        EXPECT_TRUE(p.h.world->inventory_menu.is_open);
        EXPECT_EQ(selected_slot(p.h), 0);
    }
}

// Axis 5 has no dead zone: a raw value of 1 already attacks, while 0 and the far negative end do
// not. Each attacking controller takes 10 health, so two at half leave 80, and only a controller
// that attacked gets a rumble.
TEST(ControllerAttack, AttacksOnlyAboveZeroAndEachControllerAttacks) {
    struct Case {
        Sint16 first;
        Sint16 second;
        int attacks;
    };
    const std::vector<Case> cases{{0, 0, 0}, {1, 0, 1}, {-32768, 0, 0}, {full, 0, 1}, {half, half, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Play p(2);
        const TreeSprite& tree = lone_tree(p.h);
        p.h.point_at(tree.x + tree.scale / 2, tree.y + tree.scale / 2);
        p.pad(0).axis(5, c.first);
        p.pad(1).axis(5, c.second);
        p.h.frame();
        EXPECT_EQ(tree.health, 100 - 10 * c.attacks);
        EXPECT_EQ(p.pad(0).take_rumbles().size(), c.first > 0 ? 1U : 0U);
        EXPECT_EQ(p.pad(1).take_rumbles().size(), c.second > 0 ? 1U : 0U);
    }
}

TEST(ControllerAttack, TenHittingFramesFellATreeWithOneRumbleEach) {
    Play p;
    TreeSprite& tree = lone_tree(p.h);
    // Kept only to compare addresses. The tree is gone after the frame that removes it, so from
    // then on neither this pointer nor the reference may be dereferenced.
    const TreeSprite* felled = &tree;
    p.h.point_at(tree.x + tree.scale / 2, tree.y + tree.scale / 2);
    p.pad().axis(5, half);
    for (int i = 0; i < 10; ++i) {
        p.h.frame();
        const auto rumbles = p.pad().take_rumbles();
        ASSERT_EQ(rumbles.size(), 1U) << "frame " << i;
        // A strength of 0.1 on SDL's scale of 65535 is 6553.5, which is cut to 6553.
        EXPECT_EQ(rumbles[0].low, 6553);
        EXPECT_EQ(rumbles[0].high, 0);
        // SDL does not send an unchanged rumble to the device again but only extends its time, so
        // the motors are stopped for the next frame's request to arrive as a new one.
        p.pad().stop_motors();
    }
    // Ten hits of 10 use up the 100 health, yet the tree can still be read here: it leaves the
    // list in the next frame. The axis is put back to 0 before that frame so that it makes no
    // further attack.
    EXPECT_EQ(tree.health, 0);
    p.pad().axis(5, 0);
    p.h.frame();
    const auto& trees = p.h.world->trees;
    EXPECT_TRUE(std::none_of(trees.begin(), trees.end(), [felled](const auto& t) { return t.get() == felled; }));
    EXPECT_EQ(*p.h.world->inventory.find("log"), 10);
}

TEST(ControllerAttack, RumbleRunsForATenthOfASecond) {
    Play p;
    const TreeSprite& tree = lone_tree(p.h);
    p.h.point_at(tree.x + tree.scale / 2, tree.y + tree.scale / 2);
    p.pad().axis(5, half);
    p.h.frame();
    // Letting go after one frame prevents a second request, which would extend the time being
    // measured.
    p.pad().axis(5, 0);
    const Joystick* registered = p.h.world->joysticks.find(p.pad().id());
    ASSERT_NE(registered, nullptr);
    const std::optional<Rumble> asked = registered->last_rumble();
    ASSERT_TRUE(asked.has_value());
    EXPECT_DOUBLE_EQ(asked->low, 0.1);
    EXPECT_DOUBLE_EQ(asked->high, 0.0);
    EXPECT_EQ(asked->milliseconds, 100U);
    std::vector<RumbleRequest> requests = p.pad().take_rumbles();
    ASSERT_EQ(requests.size(), 1U);
    // SDL stops the motors itself once the requested time is up.
    const Uint64 give_up = SDL_GetTicks64() + 3000;
    while (requests.size() < 2 && SDL_GetTicks64() < give_up) {
        SDL_Delay(5);
        // No frames run in this loop, so SDL has to be updated by hand to notice that the time is
        // up.
        SDL_JoystickUpdate();
        for (const RumbleRequest& r : p.pad().take_rumbles()) {
            requests.push_back(r);
        }
    }
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[1].low, 0);
    // Only the lower bound is checked, since a busy machine may deliver the stop late.
    EXPECT_GE(requests[1].at_ms - requests[0].at_ms, 100U);
}

TEST(ControllerAttack, OpenGroundHitsNothingAndSendsNoRumble) {
    Play p;
    const SDL_Point ground = open_ground(p.h);
    p.h.point_at(ground.x, ground.y);
    const int health = total_health(p.h);
    p.pad().axis(5, full);
    p.h.frames(5);
    EXPECT_EQ(total_health(p.h), health);
    EXPECT_TRUE(p.pad().take_rumbles().empty());
}

// The attack must come before the move. The pointer starts 3 pixels inside the tree's right edge
// and full deflection carries it 32 to the right, which is 29 past the edge, so the reverse order
// would leave this tree at 100.
TEST(ControllerAttack, HitsWherePointerWasBeforeThisControllersMove) {
    Play p;
    const TreeSprite& tree = lone_tree(p.h);
    // Near the right edge: the move carries the pointer off this tree.
    const SDL_Point at{tree.x + tree.scale - 3, tree.y + tree.scale / 2};
    p.h.point_at(at.x, at.y);
    p.pad().axis(5, full);
    p.pad().axis(3, full);
    // Drops what was recorded during the set-up, so that the first entry is the controller's own
    // move.
    p.h.input.moves.clear();
    p.h.frame();
    EXPECT_EQ(tree.health, 90);
    ASSERT_EQ(p.h.input.moves.size(), 1U);
    EXPECT_EQ(p.h.input.moves[0].x, at.x + 32);
}

TEST(ControllerWalking, AxesActBeyondTheDeadZoneOnly) {
    EXPECT_FALSE(beyond_dead_zone(0.2));
    EXPECT_FALSE(beyond_dead_zone(-0.2));
    EXPECT_TRUE(beyond_dead_zone(0.2000001));
    struct Case {
        int axis;
        Sint16 raw;
        double dx;
        double dy;
    };
    // The limit of 0.2 falls between raw 6553 and 6554 on both sides: 6553 / 32767 is 0.19999 and
    // 6554 / 32767 is 0.20002. Beyond it the full value counts, with the dead zone not subtracted,
    // so 6554 walks about 1.6 pixels and not a sliver above zero.
    const std::vector<Case> cases{
        {0, 6553, 0, 0},
        {0, 6554, 6554 / 32767.0 * d, 0},
        {0, -6553, 0, 0},
        {0, -6554, -6554 / 32768.0 * d, 0},
        {0, half, half / 32767.0 * d, 0},
        {0, full, d, 0},
        {0, -32768, -d, 0},
        {1, half, 0, half / 32767.0 * d},
        {1, full, 0, d},
        {1, -32768, 0, -d},
        {1, -6554, 0, -6554 / 32768.0 * d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.axis) + " at " + std::to_string(c.raw));
        Play p;
        p.pad().axis(c.axis, c.raw);
        const double x0 = p.h.world->x;
        const double y0 = p.h.world->y;
        p.h.frame();
        EXPECT_NEAR(p.h.world->x - x0, c.dx, 1e-9);
        EXPECT_NEAR(p.h.world->y - y0, c.dy, 1e-9);
    }
}

TEST(ControllerWalking, HatsMoveByTheStepAndAddUp) {
    struct Case {
        Uint8 first;
        Uint8 second;
        double dx;
        double dy;
    };
    // A diagonal gives a whole step on both axes, without shortening. Two hats are summed, so
    // left-down with left walks 16 pixels left and 8 down, and opposite directions cancel out.
    const std::vector<Case> cases{
        {SDL_HAT_RIGHTUP, SDL_HAT_CENTERED, d, -d},
        {SDL_HAT_RIGHT, SDL_HAT_RIGHT, 2 * d, 0},
        {SDL_HAT_DOWN, SDL_HAT_UP, 0, 0},
        {SDL_HAT_LEFTDOWN, SDL_HAT_LEFT, -2 * d, d},
    };
    for (const Case& c : cases) {
        // Hat values stay below 100, so this number shows both: right-up, which is 3, with centred
        // gives 300.
        SCOPED_TRACE(int{c.first} * 100 + c.second);
        Play p(1, {6, 10, 2});
        p.pad().hat(0, c.first);
        p.pad().hat(1, c.second);
        const double x0 = p.h.world->x;
        const double y0 = p.h.world->y;
        p.h.frame();
        EXPECT_DOUBLE_EQ(p.h.world->x - x0, c.dx);
        EXPECT_DOUBLE_EQ(p.h.world->y - y0, c.dy);
    }
}

TEST(ControllerWalking, KeysHatsAndAxesOfSeveralControllersAddUp) {
    Play p(2);
    p.h.hold(SDLK_d);
    p.pad(0).hat(0, SDL_HAT_RIGHT);
    p.pad(1).hat(0, SDL_HAT_RIGHT);
    p.pad(1).axis(0, half);
    const double x0 = p.h.world->x;
    p.h.frame();
    // The key and the two hats give one step each and the axis about half a step more, so 3.5
    // steps of 8 make some 28 pixels.
    EXPECT_NEAR(p.h.world->x - x0, (3 + half / 32767.0) * d, 1e-9);
}

TEST(ControllerPointer, AxesThreeAndFourMoveThePointerOnceInsideTheWindow) {
    struct Case {
        SDL_Point start;
        Sint16 a3;
        Sint16 a4;
        std::vector<SDL_Point> moves;
    };
    // Full deflection moves 32 pixels in a frame, and both axes share a single move. Raw 3277 is
    // about 0.1, inside the dead zone, so its axis keeps its coordinate; when both are inside, no
    // move is made at all. The target is held within the window: 1910 + 32 becomes 1919, and 5 -
    // 32 becomes 0.
    const std::vector<Case> cases{
        {{500, 500}, half, 3277, {{516, 500}}},     {{500, 500}, half, half, {{516, 516}}},
        {{500, 500}, 3277, -half, {{500, 484}}},    {{500, 500}, 6553, -6553, {}},
        {{1910, 1075}, full, full, {{1919, 1079}}}, {{5, 5}, -32768, -32768, {{0, 0}}},
        {{500, 500}, full, full, {{532, 532}}},     {{500, 500}, -32768, -32768, {{468, 468}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a3) + ", " + std::to_string(c.a4));
        Play p;
        p.h.point_at(c.start.x, c.start.y);
        p.pad().axis(3, c.a3);
        p.pad().axis(4, c.a4);
        p.h.input.moves.clear();
        p.h.frame();
        ASSERT_EQ(p.h.input.moves.size(), c.moves.size());
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            EXPECT_EQ(p.h.input.moves[i].x, c.moves[i].x);
            EXPECT_EQ(p.h.input.moves[i].y, c.moves[i].y);
        }
    }
}

// Stepping back from slot 0 wraps round to 9. Six frames of holding make one step, and each press
// leaves two lines in the trace, so the second press brings the total to four.
TEST(ControllerButtons, ButtonFourHeldStepsBackOnceWithTwoTraceLines) {
    Play p;
    p.pad().button(4, true);
    p.h.frames(6);
    EXPECT_EQ(selected_slot(p.h), 9);
    EXPECT_EQ(p.h.trace_lines(), (std::vector<std::string>{"1", "1"}));
    p.pad().button(4, false);
    p.h.frame();
    p.pad().button(4, true);
    p.h.frame();
    EXPECT_EQ(selected_slot(p.h), 8);
    EXPECT_EQ(p.h.trace_lines().size(), 4U);
    EXPECT_EQ(p.h.world->hotbar_back_debounce, 1);
}

// Both buttons act in the same frame, one step back and one forward, so the slot ends where it
// began. The two trace lines are those of a single step back, which shows that it was taken and
// not repeated.
TEST(ControllerButtons, ButtonsFourAndFiveTogetherLeaveTheSelection) {
    Play p;
    p.pad().button(4, true);
    p.pad().button(5, true);
    p.h.frames(3);
    EXPECT_EQ(selected_slot(p.h), 0);
    EXPECT_EQ(p.h.trace_lines(), (std::vector<std::string>{"1", "1"}));
}

// A button counts as down when any controller holds it. If each controller acted for itself, two
// holding button 5 would reach slot 2, and two holding button 9 would open the menu and close it
// at once.
TEST(ControllerButtons, OnePressActsOnceHoweverManyControllers) {
    struct Holders {
        bool first;
        bool second;
    };
    const std::vector<Holders> holders{{true, false}, {false, true}, {true, true}};
    for (const Holders& who : holders) {
        for (const int button : {2, 5, 9}) {
            SCOPED_TRACE("button " + std::to_string(button) + " held by " + std::to_string(who.first) +
                         std::to_string(who.second));
            Play p(2);
            p.pad(0).button(button, who.first);
            p.pad(1).button(button, who.second);
            p.h.frames(6);  // even, so that an overlay flipping every frame ends closed
            EXPECT_EQ(selected_slot(p.h), button == 5 ? 1 : 0);
            EXPECT_EQ(p.h.world->inventory_menu.is_open, button == 2);
            EXPECT_EQ(p.h.world->main_menu.is_open, button == 9);
        }
    }
}

TEST(ControllerButtons, OverlaysOpenOncePerPressAndCloseOnTheNextThroughControllerFlags) {
    struct Case {
        const char* name;
        SDL_Keycode key;  // or a button when 0
        int button;
        std::function<bool(const Glimmet&)> open;
        // A pointer to member lets each case name the debounce flag that its press must use up.
        int Glimmet::*controller_flag;
    };
    const std::vector<Case> cases{
        {"E", SDLK_e, 0, [](const Glimmet& w) { return w.inventory_menu.is_open; },
         &Glimmet::controller_inventory_open_debounce},
        {"button 2", 0, 2, [](const Glimmet& w) { return w.inventory_menu.is_open; },
         &Glimmet::controller_inventory_open_debounce},
        {"Escape", SDLK_ESCAPE, 0, [](const Glimmet& w) { return w.main_menu.is_open; },
         &Glimmet::controller_main_open_debounce},
        {"button 9", 0, 9, [](const Glimmet& w) { return w.main_menu.is_open; },
         &Glimmet::controller_main_open_debounce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play p;
        // All keys are released first, and the button is set either way, so press(false) lets go
        // of whichever of the two the case uses.
        const auto press = [&](bool held) {
            p.h.release_all_keys();
            if (c.key != 0 && held) {
                p.h.hold(c.key);
            }
            if (c.button != 0) {
                p.pad().button(c.button, held);
            }
        };
        press(true);
        // An even number of frames, so an overlay that flipped in each of them would end closed.
        p.h.frames(4);
        EXPECT_TRUE(c.open(*p.h.world));
        EXPECT_EQ((*p.h.world).*c.controller_flag, 0);
        press(false);
        p.h.frame();
        EXPECT_TRUE(c.open(*p.h.world));
        press(true);
        p.h.frame();
        EXPECT_FALSE(c.open(*p.h.world));
        // The plain flags are untouched even for E and Escape: with a controller registered, keys
        // go through the controller's flags as well.
        EXPECT_EQ(p.h.world->inventory_open_debounce, 1);
        EXPECT_EQ(p.h.world->main_open_debounce, 1);
        EXPECT_EQ(trace_lines_equal_to(p.h, "opens"), 0);
    }
}

TEST(ControllerButtons, EachOverlayAnswersOnlyItsOwnToggleWithAControllerRegistered) {
    struct Case {
        const char* name;
        int opener;  // the button that opens the overlay in normal play
        SDL_Keycode key;
        int button;  // or 0 for a key alone
    };
    const std::vector<Case> cases{
        {"Escape in the inventory", 2, SDLK_ESCAPE, 0}, {"button 9 in the inventory", 2, 0, 9},
        {"F3 in the inventory", 2, SDLK_F3, 0},         {"E in the main menu", 9, SDLK_e, 0},
        {"button 2 in the main menu", 9, 0, 2},         {"F3 in the main menu", 9, SDLK_F3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play p;
        p.pad().button(c.opener, true);
        p.h.frame();
        // The opener is released and a frame is run before the tested input, so that nothing but
        // this input could change the overlays.
        p.pad().button(c.opener, false);
        p.h.frame();
        const bool inventory = p.h.world->inventory_menu.is_open;
        const bool main_menu = p.h.world->main_menu.is_open;
        ASSERT_TRUE(c.opener == 2 ? inventory && !main_menu : main_menu && !inventory);
        if (c.key != 0) {
            p.h.hold(c.key);
        }
        if (c.button != 0) {
            p.pad().button(c.button, true);
        }
        // The count is odd, so a toggle that wrongly acted in every frame would leave its overlay
        // changed and be noticed.
        p.h.frames(3);
        EXPECT_EQ(p.h.world->inventory_menu.is_open, inventory);
        EXPECT_EQ(p.h.world->main_menu.is_open, main_menu);
        EXPECT_FALSE(p.h.world->debug_menu.is_open);
    }
}

TEST(ControllerButtons, F3FlipsTheDebugOverlayOncePerPressWithOrWithoutControllers) {
    // Two controllers matter here: if each of them flipped the overlay for the same key, the two
    // flips in a frame would cancel out and leave it closed.
    for (const int count : {0, 1, 2}) {
        SCOPED_TRACE(count);
        Play p(count);
        p.h.hold(SDLK_F3);
        p.h.frames(3);
        EXPECT_TRUE(p.h.world->debug_menu.is_open);
        // The keyboard-only toggle with no controller, the controller pass with any.
        EXPECT_EQ(p.h.world->debug_open_debounce, count == 0 ? 0 : 1);
        EXPECT_EQ(p.h.world->controller_debug_open_debounce, count == 0 ? 1 : 0);
        p.h.release_all_keys();
        // The toggle must see a frame with the key up before it takes the next press.
        p.h.frame();
        p.h.hold(SDLK_F3);
        p.h.frame();
        EXPECT_FALSE(p.h.world->debug_menu.is_open);
    }
}

}  // namespace
}  // namespace glimmet::testing
