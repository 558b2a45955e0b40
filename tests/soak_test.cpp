/*
 * Plays the game with seeded random input for many frames, stopping at the first broken rule, and
 * compares memory use early and late in the run. Each turn of run() scripts one frame of input
 * into the harness, advances the world, counts the block maps in its trace, clears the trace and
 * checks the state left behind. Scripting and checking depend on each other: clicks that may build
 * are steered to a fixed list of cells so that the number of blocks has a known limit, and the
 * overlay flags saved before a frame show which overlays it opened.
 */
#include "harness/virtual_controller.h"
#include "harness/virtual_pads.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool under_address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool under_address_sanitizer = true;
#else
constexpr bool under_address_sanitizer = false;
#endif
#else
constexpr bool under_address_sanitizer = false;
#endif

// The second field of statm is the resident size in pages, so it is scaled by the page size: 2560
// pages of 4096 bytes give 10240 KiB. Returns 0 if the file cannot be read.
long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Unset gives 100000 frames. Anything below 1000 is raised to it, and so is text that is no
// number, which atol reads as 0; the checkpoint at a tenth of the run is thus at least frame 100.
long soak_frames() {
    const char* wanted = std::getenv("GLIMMET_SOAK_FRAMES");
    return wanted != nullptr ? std::max(1000L, std::atol(wanted)) : 100000L;
}

constexpr std::array<SDL_Keycode, 15> soak_keys{SDLK_w,    SDLK_a,      SDLK_s,     SDLK_d,     SDLK_UP,
                                                SDLK_DOWN, SDLK_LEFT,   SDLK_RIGHT, SDLK_k,     SDLK_j,
                                                SDLK_e,    SDLK_ESCAPE, SDLK_F3,    SDLK_SPACE, SDLK_q};
// The three toggle keys must stay side by side from this index, in the order of the open array in
// script_keys(): inventory, main menu, debug.
constexpr std::size_t first_toggle_key = 10;  // E, Escape and F3 open overlays: held only briefly

// script_controllers() picks one with between(0, 4), so that range must follow the size of this
// array.
constexpr std::array<ControllerShape, 5> shapes{{{6, 10, 1}, {0, 0, 0}, {2, 3, 0}, {8, 16, 3}, {5, 9, 2}}};

// Long random play: every kind of input, controllers coming and going, all trees
// felled, blocks placed again and again on a fixed set of cells.
class Soak {
public:
    // Makes 40 x 6 + 3 = 243 cells. Every coordinate is a multiple of 16, and the cells of the
    // block area lie 32 pixels apart, so no two of them are the same grid cell.
    Soak() {
        for (int column = 0; column < 40; ++column) {
            for (int row = 0; row < 6; ++row) {
                cells_.push_back({192 + column * 32, 784 + row * 32});  // corners of the 16-px grid
            }
        }
        // Cells off the window's edges too.
        cells_.push_back({-64, -32});
        cells_.push_back({1920 + 32, 1088 + 32});
        cells_.push_back({-16, 1040});
    }

    void run(long frames) {
        world_.start_playing();
        const auto started = std::chrono::steady_clock::now();
        const long checkpoint = frames / 10;
        for (long frame = 1; frame <= frames; ++frame) {
            // The order matters: placements are read from the trace before it is cleared, and
            // clearing it each frame keeps a line from being counted twice.
            script_frame();
            world_.frame();
            count_placements();
            world_.clear_trace();
            ASSERT_NO_FATAL_FAILURE(check_invariants(frame));
            if (frame == checkpoint) {
                resident_at_checkpoint_ = resident_kib();
            }
        }
        seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        resident_at_end_ = resident_kib();
        // Memory is read before this, with the controllers still attached. The extra frame lets
        // the world take in the removals before its list is expected to be empty.
        pads_.clear();
        world_.frame();
        EXPECT_TRUE(world_.world->joysticks.empty());
        std::printf(
            "soak: %ld frames in %.1f s; trees felled %d (logs %d); blocks placed %ld on %zu cells; "
            "controllers attached %ld, detached %ld; inventory opened %ld, main menu %ld, debug %ld times\n"
            "soak: resident memory %ld KiB at frame %ld, %ld KiB at frame %ld (%+.2f %%)\n",
            frames, seconds_, felled(), logs(), placements_, world_.world->blocks.size(), attached_, detached_,
            inventory_openings_, menu_openings_, debug_openings_, resident_at_checkpoint_, checkpoint, resident_at_end_,
            frames, growth_percent());
        std::fflush(stdout);
    }

    // Signed, so a shrinking process gives a negative figure: from 50000 to 51000 KiB is 2.0.
    [[nodiscard]] double growth_percent() const {
        return 100.0 * static_cast<double>(resident_at_end_ - resident_at_checkpoint_) /
               static_cast<double>(resident_at_checkpoint_);
    }
    [[nodiscard]] int felled() const { return 30 - static_cast<int>(world_.world->trees.size()); }
    [[nodiscard]] int logs() const {
        const int* found = world_.world->inventory.find("log");
        return found != nullptr ? *found : 0;
    }
    [[nodiscard]] long placements() const { return placements_; }
    [[nodiscard]] std::size_t cell_count() const { return cells_.size(); }
    WorldHarness& world() { return world_; }

private:
    // Every draw comes from the one generator, so adding, dropping or reordering a draw changes
    // all the play that follows it.
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    [[nodiscard]] bool playing() const {
        return !world_.world->inventory_menu.is_open && !world_.world->main_menu.is_open;
    }

    void script_keys() {
        const Glimmet& w = *world_.world;
        // Overlays cost several times a frame of play: opened often, closed again soon.
        const std::array<bool, 3> open{w.inventory_menu.is_open, w.main_menu.is_open, w.debug_menu.is_open};
        for (std::size_t k = 0; k < soak_keys.size(); ++k) {
            if (k >= first_toggle_key && k < first_toggle_key + open.size()) {
                // A held toggle key is let go with probability 0.5 each frame. While its overlay
                // is open the key is pressed again at 0.2 a frame, about five frames on average,
                // against 0.002 while it is shut.
                held_[k] = held_[k] ? !chance(0.5) : chance(open[k - first_toggle_key] ? 0.2 : 0.002);
            } else {
                held_[k] = held_[k] ? !chance(0.05) : chance(0.03);
            }
        }
        world_.release_all_keys();
        for (std::size_t k = 0; k < soak_keys.size(); ++k) {
            if (held_[k]) {
                world_.hold(soak_keys[k]);
            }
        }
    }

    void script_mouse() {
        ScriptedInput& input = world_.input;
        if (chance(0.05)) {
            input.buttons = static_cast<Uint32>(between(0, 31));
        }
        // A held right button counts as building too, so any press made meanwhile is steered to a
        // cell, whichever button it names.
        bool builds = (input.buttons & SDL_BUTTON_RMASK) != 0;
        const int presses = chance(0.3) ? between(1, 3) : 0;
        // Quit and device events may already be queued for this frame; only the presses from this
        // index on may have their position rewritten.
        const std::size_t first_press = input.queued.size();
        for (int i = 0; i < presses; ++i) {
            SDL_Event event{};
            event.type = SDL_MOUSEBUTTONDOWN;
            event.button.button = static_cast<Uint8>(chance(0.9) ? between(1, 5) : between(0, 255));
            event.button.x = between(-5000, 8000);
            event.button.y = between(-5000, 8000);
            builds = builds || event.button.button == SDL_BUTTON_RIGHT;
            input.queued.push_back(event);
        }
        if (chance(0.1)) {
            world_.wheel(chance(0.95) ? between(-3, 3) : between(-100000, 100000));
        }
        if (builds && presses > 0) {
            // A placement lands in the cell that was clicked: keep it within the fixed set.
            const SDL_Point cell = cells_[next_cell_ % cells_.size()];
            // Clicks fall 2 to 17 pixels past the corner, so cell x 192 is clicked at 194 to 209.
            // All of the frame's presses share this one point, and so one cell.
            const SDL_Point at{cell.x + 2 + between(0, 15), cell.y + 2 + between(0, 15)};
            for (std::size_t i = first_press; i < first_press + static_cast<std::size_t>(presses); ++i) {
                input.queued[i].button.x = at.x;
                input.queued[i].button.y = at.y;
            }
            world_.point_at(at.x, at.y);
        } else if (playing() && !world_.world->trees.empty() && chance(0.05)) {
            // Aimed chops, so that every tree falls within the first part of the run.
            const TreeSprite& tree =
                *world_.world
                     ->trees[static_cast<std::size_t>(between(0, static_cast<int>(world_.world->trees.size()) - 1))];
            world_.click(tree.x + tree.scale / 2, tree.y + tree.scale / 2, SDL_BUTTON_LEFT, false);
            // With the right button still held this click could build at the tree, outside the
            // fixed cells.
            world_.input.buttons &= ~SDL_BUTTON_RMASK;
        } else if (chance(0.5)) {
            world_.point_at(between(-3000, 5000), between(-3000, 5000));
        }
    }

    void script_controllers() {
        if (pads_.size() < 4 && chance(0.004)) {
            pads_.push_back(std::make_unique<VirtualController>(shapes[static_cast<std::size_t>(between(0, 4))]));
            ++attached_;
        }
        if (!pads_.empty() && chance(0.003)) {
            // Two are taken only when two are there, so the second erase never draws from an empty
            // list.
            const int gone = chance(0.3) && pads_.size() >= 2 ? 2 : 1;  // sometimes two in one frame
            for (int i = 0; i < gone; ++i) {
                pads_.erase(pads_.begin() + between(0, static_cast<int>(pads_.size()) - 1));
                ++detached_;
            }
        }
        for (const auto& pad : pads_) {
            if (chance(0.05)) {
                // Axis, button and hat numbers are drawn without regard to the shape the
                // controller was made with.
                pad->axis(between(0, 7), static_cast<Sint16>(between(-32768, 32767)));
            }
            if (chance(0.05)) {
                // Buttons 2 and 9 open overlays: pressed rarely, released soon.
                const int button = between(0, 15);
                const bool toggles = button == 2 || button == 9;
                pad->button(button, chance(toggles ? 0.02 : 0.5));
            }
            if (chance(0.05)) {
                constexpr std::array<Uint8, 9> hats{SDL_HAT_CENTERED,  SDL_HAT_UP,     SDL_HAT_RIGHT,
                                                    SDL_HAT_DOWN,      SDL_HAT_LEFT,   SDL_HAT_RIGHTUP,
                                                    SDL_HAT_RIGHTDOWN, SDL_HAT_LEFTUP, SDL_HAT_LEFTDOWN};
                pad->hat(between(0, 3), hats[static_cast<std::size_t>(between(0, 8))]);
            }
        }
    }

    // Returns whether it clicked the main menu's button: that click has the frame's mouse to itself.
    bool script_overlays_and_events() {
        const Glimmet& w = *world_.world;
        // The run goes on after a quit event: run() keeps calling frame() whatever the world makes
        // of it.
        if (chance(0.001)) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            world_.input.queued.push_back(quit);
        }
        if (chance(0.002)) {
            // Removals with arbitrary ids, negative ones too. The controller count in
            // check_invariants() shows whether one of them unregistered a controller that is still
            // attached.
            world_.input.queued.push_back(device_removed(between(-10, 100000)));
        }
        if (w.main_menu.is_open && !w.inventory_menu.is_open && chance(0.1)) {
            // "Continue" closes the menu while it is drawn, so play handles this frame's presses.
            world_.input.buttons &= ~SDL_BUTTON_RMASK;
            world_.click(960, 325, SDL_BUTTON_LEFT, false);
            return true;
        }
        return false;
    }

    void script_frame() {
        const Glimmet& w = *world_.world;
        const bool inventory = w.inventory_menu.is_open;
        const bool menu = w.main_menu.is_open;
        const bool debug = w.debug_menu.is_open;
        script_keys();
        // After a click on the menu's button the random mouse is left out, as it could move the
        // pointer away or bring the right button back.
        if (!script_overlays_and_events()) {
            script_mouse();
        }
        script_controllers();
        // One frame in a hundred draws from 0 to 1000, so that very short and very long steps
        // occur among the usual 8 to 40.
        world_.clock.next_tick_ms = chance(0.01) ? between(0, 1000) : between(8, 40);
        dying_.clear();
        was_open_ = {inventory, menu, debug};
    }

    // Each placement writes the block map as one trace line.
    void count_placements() {
        const std::string trace = world_.trace.str();
        // A line at the very start has no newline before it and is counted here; the loop finds
        // the others. A trace of two map lines gives 1 + 1.
        long placed = trace.starts_with('{') ? 1 : 0;
        for (std::size_t at = trace.find("\n{"); at != std::string::npos; at = trace.find("\n{", at + 1)) {
            ++placed;
        }
        placements_ += placed;
        // Moves on by one cell however many lines were written, and only after a placement, so a
        // cell where nothing could be built is tried again until a block lands there.
        next_cell_ += placed > 0 ? 1 : 0;
    }

    void check_invariants(long frame) {
        const Glimmet& w = *world_.world;
        const int selected = static_cast<int>(std::count_if(w.hotbar.items.begin(), w.hotbar.items.end(),
                                                            [](const HotBarItem& item) { return item.selected; }));
        ASSERT_EQ(selected, 1) << "frame " << frame;
        // Ten logs for each felled tree, checked every frame: after three trees there must be 30,
        // neither lost nor given twice.
        ASSERT_EQ(logs(), 10 * felled()) << "frame " << frame;
        for (const auto& tree : w.trees) {
            // A tree may be seen at 0 health after one frame but must be gone after the next. The
            // remembered pointers are only compared, never followed, because their trees may no
            // longer exist.
            ASSERT_FALSE(std::find(last_dying_.begin(), last_dying_.end(), tree.get()) != last_dying_.end())
                << "a tree at 0 health outlived the death pass, frame " << frame;
            if (tree->health <= 0) {
                dying_.push_back(tree.get());
            }
        }
        // This frame's list becomes the one the next check compares with; script_frame() empties
        // the older one before it is filled again.
        last_dying_.swap(dying_);
        ASSERT_EQ(registered(w), VirtualPads::attached()) << "frame " << frame;
        ASSERT_LE(w.blocks.size(), cells_.size()) << "frame " << frame;
        // Counts a change from shut to open across one frame, so an overlay that stays open counts
        // once.
        inventory_openings_ += !was_open_[0] && w.inventory_menu.is_open ? 1 : 0;
        menu_openings_ += !was_open_[1] && w.main_menu.is_open ? 1 : 0;
        debug_openings_ += !was_open_[2] && w.debug_menu.is_open ? 1 : 0;
    }

    // Declared before pads_, so if run() stops early the remaining controllers are destroyed while
    // the harness still exists.
    WorldHarness world_;
    std::mt19937_64 random_{20240611};
    std::vector<SDL_Point> cells_;
    std::array<bool, soak_keys.size()> held_{};
    std::vector<std::unique_ptr<VirtualController>> pads_;
    std::vector<const TreeSprite*> dying_;
    std::vector<const TreeSprite*> last_dying_;
    std::array<bool, 3> was_open_{};
    std::size_t next_cell_ = 0;
    long placements_ = 0;
    long attached_ = 0;
    long detached_ = 0;
    long inventory_openings_ = 0;
    long menu_openings_ = 0;
    long debug_openings_ = 0;
    long resident_at_checkpoint_ = 0;
    long resident_at_end_ = 0;
    double seconds_ = 0;
};

TEST(Soak, LongRandomPlayKeepsEveryInvariantAndItsResidentMemory) {
    const long frames = soak_frames();
    Soak soak;
    ASSERT_NO_FATAL_FAILURE(soak.run(frames));
    EXPECT_EQ(soak.felled(), 30);
    EXPECT_EQ(soak.logs(), 300);
    EXPECT_GE(soak.placements(), frames / 20);
    // Together with the limit checked each frame, this means the run got round to every cell and
    // that repeated placements on a cell did not add blocks.
    EXPECT_EQ(soak.world().world->blocks.size(), soak.cell_count());
    if (under_address_sanitizer) {
        // Its quarantine of freed memory keeps filling for a long time: no steady figure to compare.
        std::printf("soak: resident memory not compared under AddressSanitizer\n");
        return;
    }
    EXPECT_LE(soak.growth_percent(), 5.0);
}

}  // namespace
}  // namespace glimmet::testing
