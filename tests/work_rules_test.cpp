/*
 * Plays through the rules of chopping trees, gathering logs and placing blocks. Some tests point
 * and call attack directly, which acts at once; others send clicks and run frames, because a
 * felled tree becomes logs only in a later frame and a placed block shows only after the next
 * drawing. Results are read from the world's fields, sound counters, trace lines and pixels.
 * Pointers to trees serve as identities when lists from before and after are compared.
 */
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

// Hot-bar slot n on the screen: the strip sits at (800, 1044), each slot's
// inner square is 25 px wide and starts 3 px into its 32-px cell.
std::vector<Colour> slot_pixels(const WorldHarness& h, int slot) {
    // Collected row by row, so two slots can be compared as whole vectors. Slot 2 covers x 867 to
    // 891.
    std::vector<Colour> pixels;
    for (int y = 1047; y < 1047 + 25; ++y) {
        for (int x = 800 + slot * 32 + 3; x < 800 + slot * 32 + 3 + 25; ++x) {
            pixels.push_back(h.screen_pixel(x, y));
        }
    }
    return pixels;
}

// A copy of the values an attack could change, taken so that the state before and after can be
// compared.
struct TreeState {
    const TreeSprite* tree;
    int health;
    int shaking;
    std::size_t leaves;
};

std::vector<TreeState> tree_states(const Glimmet& world) {
    std::vector<TreeState> states;
    for (const auto& tree : world.trees) {
        states.push_back({tree.get(), tree->health, tree->shaking, tree->leafs.size()});
    }
    return states;
}

// Keeps bare addresses for comparing order. After a frame has removed a tree its address may still
// be compared but must not be followed.
std::vector<const TreeSprite*> tree_order(const Glimmet& world) {
    std::vector<const TreeSprite*> order;
    for (const auto& tree : world.trees) {
        order.push_back(tree.get());
    }
    return order;
}

// Normal play, with the menu's trace lines of the first frames dropped. The
// meadow's trees stand in y 378..626, so everything below y 700 is free ground.
class WorkRules : public ::testing::Test {
protected:
    // One frame runs before play starts, and the trace is emptied last, so tests can compare all
    // of its lines with what they caused themselves.
    void SetUp() override {
        h.frame();
        h.start_playing();
        h.clear_trace();
    }

    // The index is checked by at(), which throws when it is out of range. The returned reference
    // is good only until a frame removes the tree.
    TreeSprite& tree_at(std::size_t index, int x, int y, int scale = 50) {
        TreeSprite& tree = *h.world->trees.at(index);
        tree.x = x;
        tree.y = y;
        tree.scale = scale;
        return tree;
    }

    // Needs no click and no frame: the attack uses the pointer position just set.
    bool attack_at(int x, int y) {
        h.point_at(x, y);
        return h.world->attack();
    }

    WorldHarness h;
};

TEST_F(WorkRules, AttackBesideEveryTreeChangesNothing) {
    const std::vector<TreeState> before = tree_states(*h.world);
    const int sounds = h.world->axe_sound.starts();
    // All three points lie above or below the band of rows in which the trees stand.
    for (const SDL_Point point : {SDL_Point{100, 100}, SDL_Point{960, 900}, SDL_Point{1900, 200}}) {
        EXPECT_FALSE(attack_at(point.x, point.y));
    }
    const std::vector<TreeState> after = tree_states(*h.world);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].tree, before[i].tree);
        EXPECT_EQ(after[i].health, before[i].health);
        EXPECT_EQ(after[i].shaking, before[i].shaking);
        EXPECT_EQ(after[i].leaves, before[i].leaves);
    }
    EXPECT_EQ(h.world->axe_sound.starts(), sounds);
    EXPECT_FALSE(h.world->axe_sound.is_playing());
}

TEST_F(WorkRules, OverlappingTreesAreHitTogetherWithOneSound) {
    TreeSprite& first = tree_at(0, 500, 700);
    TreeSprite& second = tree_at(1, 520, 720);
    const std::size_t first_leaves = first.leafs.size();
    const std::vector<TreeState> before = tree_states(*h.world);

    // The hit box covers 528..531 x 728..731, which lies in both squares: the first ends at 549
    // and the second starts at 520 and 720.
    EXPECT_TRUE(attack_at(530, 730));

    EXPECT_EQ(first.health, 90);
    EXPECT_EQ(second.health, 90);
    EXPECT_EQ(first.shaking, 10);
    EXPECT_EQ(second.shaking, 10);
    // The magnitude is random, so the expected number of leaves is worked out from the value the
    // hit drew.
    EXPECT_EQ(first.leafs.size(), first_leaves + static_cast<std::size_t>(first.shaking_magnitude / 2));
    EXPECT_EQ(h.world->axe_sound.starts(), 1);
    EXPECT_TRUE(h.world->axe_sound.is_playing());
    for (std::size_t i = 2; i < before.size(); ++i) {
        EXPECT_EQ(h.world->trees[i]->health, 100);
        EXPECT_EQ(h.world->trees[i]->shaking, before[i].shaking);
    }

    // A second attack starts a second playback beside the first.
    EXPECT_TRUE(attack_at(530, 730));
    EXPECT_EQ(first.health, 80);
    EXPECT_EQ(h.world->axe_sound.starts(), 2);
    // Passing -1 counts the busy channels of the whole mixer. Both playbacks must still be
    // running, so the second attack has to follow the first at once.
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(WorkRules, HitBoxTouchingASquaresEdgeMisses) {
    // Square x 500..549, y 700..749; the hit box is the pointer minus 2, 4 x 4.
    TreeSprite& tree = tree_at(0, 500, 700);
    struct Case {
        const char* where;
        SDL_Point pointer;
        bool hits;
    };
    // Pointer x 552 puts the box at 550..553, just past the last column 549, while 498 puts it at
    // 496..499, just short of the first column 500.
    const Case cases[] = {
        {"box starts at the right end", {552, 725}, false},  {"box starts one inside the right", {551, 725}, true},
        {"box ends at the left start", {498, 725}, false},   {"box ends one inside the left", {499, 725}, true},
        {"box starts at the bottom end", {525, 752}, false}, {"box starts one inside the bottom", {525, 751}, true},
        {"box ends at the top start", {525, 698}, false},    {"box ends one inside the top", {525, 699}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The health isn't reset between cases. Only four of them hit, so it falls from 100 to 60
        // and the tree is never felled.
        const int health = tree.health;
        EXPECT_EQ(attack_at(c.pointer.x, c.pointer.y), c.hits);
        EXPECT_EQ(tree.health, c.hits ? health - 10 : health);
    }
}

TEST_F(WorkRules, TenthHitFellsTheTreeAndTheNextFrameTurnsItIntoLogs) {
    TreeSprite& tree = tree_at(4, 300, 800, 60);
    std::vector<const TreeSprite*> others = tree_order(*h.world);
    // What the list must look like once the tree at index 4 is gone, with the others in their old
    // order.
    others.erase(others.begin() + 4);

    // Ten hits of 10 bring the health from 100 to exactly 0. Each click gets its own frame and is
    // released afterwards, so every round is a new press.
    for (int hit = 1; hit <= 10; ++hit) {
        h.click(330, 830);
        h.frame();
        h.release_mouse();
    }
    EXPECT_EQ(tree.health, 0);
    // The tree fell during the last frame but is still in the list, so reading its health above is
    // valid.
    EXPECT_EQ(h.world->trees.size(), 30U);
    EXPECT_FALSE(h.world->inventory.contains("log"));
    EXPECT_EQ(slot_pixels(h, 2), slot_pixels(h, 3));  // both still empty

    // This frame removes the tree, so the reference to it must not be used from here on.
    h.frame();
    EXPECT_EQ(tree_order(*h.world), others);
    std::vector<std::pair<std::string, int>> entries(h.world->inventory.begin(), h.world->inventory.end());
    // The inventory keeps the order in which entries were added, so the logs come after the two
    // planks and land in the third slot.
    const std::vector<std::pair<std::string, int>> expected{{"plank-bottom", 1}, {"plank-top", 1}, {"log", 10}};
    EXPECT_EQ(entries, expected);
    // The hot bar of that same frame already shows the logs in the third slot.
    EXPECT_NE(slot_pixels(h, 2), slot_pixels(h, 3));
}

TEST_F(WorkRules, EveryFelledTreeYieldsTenLogsOnceAndTheRestKeepTheirOrder) {
    tree_at(3, 500, 700);
    h.world->trees[3]->health = 10;
    // A health far below zero must count like zero: one felled tree, ten logs.
    h.world->trees[17]->health = -30;
    const TreeSprite* removed_a = h.world->trees[3].get();
    const TreeSprite* removed_b = h.world->trees[17].get();
    std::vector<const TreeSprite*> others;
    for (const TreeSprite* tree : tree_order(*h.world)) {
        if (tree != removed_a && tree != removed_b) {
            others.push_back(tree);
        }
    }

    // Two presses in one frame: the tree falls at the first and is hit again.
    h.click(525, 725);
    h.click(525, 725);
    h.frame();
    h.release_mouse();
    // The health went from 10 to 0 and then to -10. Index 3 still finds this tree, because the
    // other felled one stood behind it in the list.
    EXPECT_EQ(h.world->trees[3]->health, -10);

    h.frame();
    EXPECT_EQ(tree_order(*h.world), others);
    ASSERT_NE(h.world->inventory.find("log"), nullptr);
    EXPECT_EQ(*h.world->inventory.find("log"), 20);

    // Later frames must not pay out again for trees that are already gone.
    h.frames(3);
    EXPECT_EQ(*h.world->inventory.find("log"), 20);
}

TEST_F(WorkRules, WithEveryTreeFelledEveryAttackMisses) {
    // Noted before the frame removes the trees, so the attacks can aim at where they stood.
    std::vector<SDL_Point> centres;
    for (const auto& tree : h.world->trees) {
        centres.push_back({tree->x + tree->scale / 2, tree->y + tree->scale / 2});
        tree->health = 0;
    }
    h.frame();
    EXPECT_TRUE(h.world->trees.empty());
    // Thirty trees give ten logs each.
    EXPECT_EQ(*h.world->inventory.find("log"), 300);
    for (const SDL_Point centre : centres) {
        EXPECT_FALSE(attack_at(centre.x, centre.y));
    }
    EXPECT_EQ(h.world->axe_sound.starts(), 0);
}

TEST_F(WorkRules, PlacingRecordsBlocksInOrderAndReplacesInPlace) {
    // Positions are rounded down to multiples of 16: 100, 101 and 110 all become 96, and 200
    // becomes 192.
    h.click(100, 100, SDL_BUTTON_RIGHT);
    h.frame();
    h.click(200, 100, SDL_BUTTON_RIGHT);
    h.frame();
    h.world->hotbar.next(1);              // "plank-top"
    h.click(101, 110, SDL_BUTTON_RIGHT);  // the same cell as the first
    h.frame();

    // Each placing traces the whole collection. In the third line the new type takes over the
    // first entry's place instead of moving to the end.
    const std::vector<std::string> expected{
        "{'([96, 96],)': Block('plank-bottom', (96, 96))}",
        "{'([96, 96],)': Block('plank-bottom', (96, 96)), '([192, 96],)': Block('plank-bottom', (192, 96))}",
        "{'([96, 96],)': Block('plank-top', (96, 96)), '([192, 96],)': Block('plank-bottom', (192, 96))}",
    };
    EXPECT_EQ(h.trace_lines(), expected);
    ASSERT_EQ(h.world->blocks.size(), 2U);
    EXPECT_EQ(h.world->blocks.begin()->first, "([96, 96],)");
    EXPECT_EQ(h.world->blocks.begin()->second.type, "plank-top");
    EXPECT_EQ(h.world->blocks.begin()->second.pos, (GridPosition{96, 96}));
    // Placing does not use up the item, so the count is still 1. The -1 makes a missing entry fail
    // the check instead of following a null pointer.
    EXPECT_EQ(h.world->inventory.find("plank-top") != nullptr ? *h.world->inventory.find("plank-top") : -1, 1);
}

TEST_F(WorkRules, PlacingWithAnEmptySlotPlacesNothing) {
    // Five slots on from the first, past the two planks the inventory starts with.
    h.world->hotbar.next(5);
    h.click(100, 100, SDL_BUTTON_RIGHT);
    h.frames(2);
    EXPECT_TRUE(h.world->blocks.empty());
    EXPECT_TRUE(h.trace_lines().empty());
}

TEST_F(WorkRules, PlacedBlockIsDrawnFromTheNextFrameLikeThePreview) {
    constexpr int cell = 96;
    const Colour sky{0, 255, 247};
    h.click(100, 100, SDL_BUTTON_RIGHT);
    h.frame();
    h.release_mouse();
    EXPECT_EQ(h.screen_pixel(cell + 30, cell + 30), sky);  // placed after the drawing

    // Point elsewhere: from the second frame on the block's cell shows only the block.
    h.point_at(402, 100);
    h.frames(2);
    // Two areas of bare sky would match as well, so more than half of the 4096 pixels must differ
    // from it.
    int differing_from_sky = 0;
    for (int dy = 0; dy < 64; ++dy) {
        for (int dx = 0; dx < 64; ++dx) {
            const Colour shown = h.screen_pixel(cell + dx, cell + dy);
            ASSERT_EQ(shown, h.background_pixel(400 + dx, cell + dy)) << dx << ", " << dy;
            differing_from_sky += shown == sky ? 0 : 1;
        }
    }
    EXPECT_GT(differing_from_sky, 64 * 64 / 2);
    // One pixel beyond each side is still sky, which fixes the block at exactly 64 x 64 from its
    // cell's corner.
    EXPECT_EQ(h.screen_pixel(cell - 1, cell + 10), sky);
    EXPECT_EQ(h.screen_pixel(cell + 10, cell - 1), sky);
    EXPECT_EQ(h.screen_pixel(cell + 64, cell + 10), sky);
    EXPECT_EQ(h.screen_pixel(cell + 10, cell + 64), sky);
}

}  // namespace
}  // namespace glimmet::testing
