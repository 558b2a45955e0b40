// Play from worlds at the file's limits: every world the game then keeps must load
// again, whatever play did to its values.
#include "harness/world_harness.h"
#include "harness/world_samples.h"
#include "rules/game_numbers.h"
#include "world_format/world_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

// kept is the world to start from, play drives the harness, and check looks at the last world
// saved.
struct LimitCase {
    const char* name;
    WorldRecord kept;
    std::function<void(WorldHarness&)> play;
    std::function<void(const WorldRecord&)> check;
};

// The tree has 10 health, which is what one hit takes. The log entry must stay last, because a
// test below removes it with pop_back().
WorldRecord one_tree_one_hit_from_felling(long long logs) {
    WorldRecord world = small_world();
    world.trees = {{700, 450, 60, "1.png", 0, 10}};
    world.inventory = {{"plank-bottom", 1}, {"plank-top", 1}, {"log", logs}};
    return world;
}

void chop_the_tree(WorldHarness& h) {
    // The middle of the tree: 700 + 60 / 2 and 450 + 60 / 2.
    h.click(730, 480);
    h.frame();
    h.release_mouse();
    // Gives the death pass time to remove the tree and hand over its logs.
    h.frames(2);
}

long long logs_in(const WorldRecord& world) {
    for (const auto& [item, count] : world.inventory) {
        if (item == "log") {
            return count;
        }
    }
    // Tells a missing entry apart from a count of 0.
    return -1;
}

std::vector<LimitCase> limit_cases() {
    constexpr long long most = game_numbers::max_count;
    WorldRecord every_count = one_tree_one_hit_from_felling(most);
    every_count.inventory = {{"plank-bottom", most}, {"plank-top", most}, {"log", most}};
    WorldRecord one_cell_free = fullest_world();
    // Frees the cell that the click at (611, 901) builds on. The erase below relies on the search
    // finding it, which holds because the fullest world has a block on each cell.
    const auto free_cell = std::find_if(one_cell_free.blocks.begin(), one_cell_free.blocks.end(),
                                        [](const BlockRecord& block) { return block.x == 608 && block.y == 896; });
    one_cell_free.blocks.erase(free_cell);
    WorldRecord far_out = fullest_world();
    // One unit inside the reach on both axes, so that a few frames of walking would carry the
    // player past it.
    far_out.x = game_numbers::player_reach - 1;
    far_out.y = -game_numbers::player_reach + 1;
    WorldRecord last_slot = small_world();
    last_slot.selected = game_numbers::hot_bar_slots - 1;
    // A felled tree gives ten logs. Starting 3 below the maximum, the sum would be 7 too high, and
    // the count must stop at the maximum instead.
    return {
        {"logs at the maximum, a tree felled", one_tree_one_hit_from_felling(most), chop_the_tree,
         [](const WorldRecord& saved) {
             EXPECT_TRUE(saved.trees.empty());
             EXPECT_EQ(logs_in(saved), most);
         }},
        {"logs just under the maximum, a tree felled", one_tree_one_hit_from_felling(most - 3), chop_the_tree,
         [](const WorldRecord& saved) { EXPECT_EQ(logs_in(saved), most); }},
        {"every count at the maximum, a tree felled", every_count, chop_the_tree,
         [](const WorldRecord& saved) { EXPECT_EQ(saved.inventory.size(), 3U); }},
        {"the last free cell built on", one_cell_free,
         [](WorldHarness& h) {
             h.click(611, 901, SDL_BUTTON_RIGHT);
             h.frame();
             h.release_mouse();
         },
         [](const WorldRecord& saved) {
             EXPECT_EQ(saved.blocks.size(), static_cast<std::size_t>(world_limits::max_blocks));
         }},
        {"thirty trees, the player walking out past the reach", far_out,
         [](WorldHarness& h) {
             h.hold(SDLK_d);
             h.hold(SDLK_w);
             h.frames(5);
             h.release_all_keys();
             h.frame();
         },
         [](const WorldRecord& saved) {
             // The position must end exactly on the reach, right and up, and not a step beyond it.
             EXPECT_EQ(saved.trees.size(), 30U);
             EXPECT_EQ(saved.x, game_numbers::player_reach);
             EXPECT_EQ(saved.y, -game_numbers::player_reach);
         }},
        {"the last slot, the wheel past it", last_slot,
         [](WorldHarness& h) {
             h.wheel(1);
             h.frame();
         },
         [](const WorldRecord& saved) { EXPECT_EQ(saved.selected, 0); }},
    };
}

TEST(WorldAtItsLimits, EveryWorldKeptInPlayLoadsAgain) {
    for (const LimitCase& limit : limit_cases()) {
        // Outlives the harness of its round, whose callback adds to it.
        std::vector<WorldRecord> kept;
        WorldHarness h({.kept = limit.kept, .keep = [&kept](WorldRecord world) { kept.push_back(std::move(world)); }});
        h.frame();
        h.start_playing();
        h.frame();
        limit.play(h);
        // Taken by hand, since the last change may still be waiting for the two-second schedule.
        kept.push_back(h.world->snapshot());
        // The snapshot above is one of the two, so at least one more must have come from the game
        // itself.
        ASSERT_GE(kept.size(), 2U) << limit.name << ": play changed nothing";
        for (const WorldRecord& world : kept) {
            // Caught here so that the failure names the case and the remaining worlds are still
            // tried.
            try {
                EXPECT_EQ(parse_world(format_world(world), sample_rules()), world) << limit.name;
            } catch (const BadWorld& error) {
                ADD_FAILURE() << limit.name << ": the game kept a world it refuses: " << error.what();
            }
        }
        limit.check(kept.back());
    }
}

// Felled but not yet taken away by the death pass: the snapshot counts its logs,
// with or without logs already held.
TEST(WorldAtItsLimits, SnapshotBeforeTheDeathPassCountsTheFelledTreesLogs) {
    // -1 stands for no log entry at all. The last value is 4 below the maximum, so ten logs would
    // overflow it.
    for (const long long held : {-1LL, 0LL, 20LL, game_numbers::max_count - 4}) {
        WorldRecord kept = one_tree_one_hit_from_felling(held);
        if (held < 0) {
            kept.inventory.pop_back();  // no log entry at all
        }
        WorldHarness h({.kept = kept});
        h.point_at(730, 480);
        // Called directly and without a frame, which leaves the felled tree in the list for the
        // snapshot to deal with.
        ASSERT_TRUE(h.world->attack());
        ASSERT_EQ(h.world->trees.front()->health, 0);
        const WorldRecord saved = h.world->snapshot();
        EXPECT_TRUE(saved.trees.empty()) << held;
        // By this sum no entry and 0 both give 10, 20 gives 30, and 4 below the maximum gives the
        // maximum.
        EXPECT_EQ(logs_in(saved), std::min(std::max(held, 0LL) + 10, game_numbers::max_count)) << held;
    }
}

}  // namespace
}  // namespace glimmet::testing
