// A kept world: restored from its record, snapshotted in play, and kept on the
// two-second schedule, all on the real world headless.
#include "harness/meadow.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

// The whole record as text, so a difference shows where it is.
std::string described(const WorldRecord& record) {
    // Lists are written in the order they are held, so two records with the same blocks or items
    // in another order give different texts.
    std::ostringstream out;
    for (const TreeRecord& tree : record.trees) {
        out << "tree " << tree.x << ',' << tree.y << " scale " << tree.scale << ' ' << tree.image << " flip "
            << tree.flip << " health " << tree.health << '\n';
    }
    for (const BlockRecord& block : record.blocks) {
        out << "block " << block.x << ',' << block.y << ' ' << block.item << '\n';
    }
    for (const auto& [item, count] : record.inventory) {
        out << "item " << item << ' ' << count << '\n';
    }
    out << "selected " << record.selected << " at " << record.x << ',' << record.y << '\n';
    return out.str();
}

// Values chosen to tell fields and positions apart: each tree has its own image, size and health,
// and neither the blocks nor the items are in sorted order, so a restore that reorders them is
// noticed. The fractions .5 and .25 are exact in binary and can be compared with EXPECT_EQ.
WorldRecord small_world() {
    WorldRecord record;
    record.trees = {{100, 400, 50, "2.png", 1, 40}, {1500, 380, 86, "3.png", 0, 100}, {700, 530, 42, "1.png", 0, 10}};
    record.blocks = {{288, 784, "plank-top"}, {-16, 1072, "log"}, {1904, 0, "plank-bottom"}};
    record.inventory = {{"log", 20}, {"plank-top", 3}, {"plank-bottom", 1}};
    record.selected = 4;
    record.x = 300.5;
    record.y = 700.25;
    return record;
}

TEST(KeptWorld, RestoresTreesBlocksInventorySelectionAndPosition) {
    const WorldRecord record = small_world();
    // No frame is run in this test, so the checks see the world just as it was restored.
    WorldHarness h({.kept = record});
    const Glimmet& world = *h.world;

    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(world.trees.size(), record.trees.size());
    for (std::size_t i = 0; i < record.trees.size(); ++i) {
        const TreeSprite& tree = *world.trees[i];
        const TreeRecord& kept = record.trees[i];
        EXPECT_EQ(tree.x, kept.x);
        EXPECT_EQ(tree.y, kept.y);
        EXPECT_EQ(tree.scale, kept.scale);
        EXPECT_EQ(tree.flip, kept.flip);
        EXPECT_EQ(tree.health, kept.health);
        // The record names an image file while the sprite holds a surface, so the file is loaded
        // again and the pixels are compared.
        const SurfaceHandle named = load_image(source_assets() / "oak_trees" / kept.image);
        EXPECT_EQ(pixels_of(tree.image), pixels_of(named.get())) << "tree " << i << " shows " << kept.image;
        EXPECT_EQ(tree.leafs.size(), 2U) << "a restored tree sheds as a new one";
    }
    std::vector<std::string> keys;
    // Walks the map in its own order, so the comparison covers the order of the blocks as well as
    // the text of their keys.
    for (const auto& [key, block] : world.blocks) {
        keys.push_back(key + " " + block.type);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"([288, 784],) plank-top", "([-16, 1072],) log", "([1904, 0],) plank-bottom"}));
    // Copied to a vector to compare the order too, since the selected slot is a position in the
    // inventory.
    std::vector<std::pair<std::string, int>> items(world.inventory.begin(), world.inventory.end());
    EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"log", 20}, {"plank-top", 3}, {"plank-bottom", 1}}));
    EXPECT_EQ(selected_slot(h), 4);
    EXPECT_EQ(world.x, 300.5);
    EXPECT_EQ(world.y, 700.25);
    EXPECT_TRUE(world.main_menu.is_open) << "a restored world starts on the main menu";
    // Closes the circle: a snapshot taken straight after the restore must describe the same
    // record.
    EXPECT_EQ(described(world.snapshot()), described(record));
}

TEST(KeptWorld, NextPlacementListsTheLoadedBlocksFirst) {
    WorldRecord record = small_world();
    // Slots count from 0: log is 0, plank-top 1 and plank-bottom 2.
    record.selected = 2;  // plank-bottom
    // Declared before the harness, whose callback refers to it, so that it is destroyed after the
    // harness.
    std::vector<WorldRecord> kept;
    WorldHarness h({.kept = record, .keep = [&kept](WorldRecord snapshot) { kept.push_back(std::move(snapshot)); }});
    h.frame();
    h.start_playing();
    h.frames(3);
    EXPECT_TRUE(kept.empty()) << "a restored world is kept again only after a change";
    // Drops the lines traced so far, leaving just what the placement prints.
    h.clear_trace();
    // This point falls in the cell (608, 896), which the record leaves free.
    h.click(611, 901, SDL_BUTTON_RIGHT);
    h.frame();
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept[0].blocks.size(), 4U);
    // Placing a block prints the whole map once. The restored blocks come first in the order of
    // the record, and the new one is at the end.
    EXPECT_EQ(h.trace_lines(),
              (std::vector<std::string>{"{'([288, 784],)': Block('plank-top', (288, 784)), '([-16, 1072],)': "
                                        "Block('log', (-16, 1072)), '([1904, 0],)': Block('plank-bottom', (1904, 0)), "
                                        "'([608, 896],)': Block('plank-bottom', (608, 896))}"}));
}

// A new meadow already in play, with its snapshots collected in kept. The first snapshot is taken
// during SetUp, so a test that counts them has to clear the list first.
class PlayedWorld : public ::testing::Test {
protected:
    void SetUp() override {
        h.frame();
        h.start_playing();
        ground = open_ground(h);
        h.point_at(ground.x, ground.y);
        h.frame();
    }

    // Ten hits in ten frames, the pointer on the tree's middle.
    void fell(TreeSprite& tree) {
        // A new tree has 100 health and a hit takes 10. The button is released after each frame so
        // that every pass is a press of its own.
        for (int i = 0; i < 10; ++i) {
            h.click(tree.x + tree.scale / 2, tree.y + tree.scale / 2);
            h.frame();
            h.release_mouse();
        }
    }

    // Builds with the selected item in a single frame. The cell is not simply the point rounded
    // down to 16: the tests expect (301, 801) to land on (288, 784), and (537, 755) on (528, 752).
    void place_at(int x, int y) {
        h.click(x, y, SDL_BUTTON_RIGHT);
        h.frame();
        h.release_mouse();
    }

    // Must stay above h: members are built in order and destroyed in reverse, so the list exists
    // for as long as the harness can call back into it.
    std::vector<WorldRecord> kept;
    WorldHarness h{{.keep = [this](WorldRecord record) { kept.push_back(std::move(record)); }}};
    SDL_Point ground{};
};

TEST_F(PlayedWorld, SnapshotHoldsWhatWasPlayed) {
    TreeSprite& tree = lone_tree(h);
    // Copied while the tree still stands, as the checks below come after the death pass has taken
    // it out of the world.
    const SDL_Point felled_at{tree.x, tree.y};
    fell(tree);
    h.frame();  // the death pass
    place_at(301, 801);
    h.wheel(1);
    h.frame();
    place_at(537, 755);
    place_at(301, 801);  // built over: the cell keeps its place with the new item
    h.hold(SDLK_d);
    h.frames(5);
    h.release_all_keys();
    h.frame();

    const WorldRecord record = h.world->snapshot();
    ASSERT_EQ(record.trees.size(), 29U);
    for (const TreeRecord& kept_tree : record.trees) {
        EXPECT_FALSE(kept_tree.x == felled_at.x && kept_tree.y == felled_at.y) << "the felled tree is kept";
        EXPECT_TRUE(kept_tree.image == "1.png" || kept_tree.image == "2.png" || kept_tree.image == "3.png");
        EXPECT_GE(kept_tree.health, 1);
    }
    EXPECT_EQ(record.inventory,
              (std::vector<std::pair<std::string, long long>>{{"plank-bottom", 1}, {"plank-top", 1}, {"log", 10}}));
    ASSERT_EQ(record.blocks.size(), 2U);
    // The other fields are left empty or zero on both sides, so only the blocks are compared. The
    // rebuilt cell must still come first although it was placed last.
    EXPECT_EQ(described({{}, record.blocks, {}, 0, 0, 0}),
              described({{}, {{288, 784, "plank-top"}, {528, 752, "plank-top"}}, {}, 0, 0, 0}));
    EXPECT_EQ(record.selected, 1);
    EXPECT_EQ(record.x, h.world->x);
    // Holding D for five frames moves the player right from 960; y must stay exactly at its start.
    EXPECT_GT(record.x, 960.0);
    EXPECT_EQ(record.y, 540.0);
}

// Decoding in play would quiet standard error while the save thread may write to it.
TEST_F(PlayedWorld, FellingAndBuildingDecodeNoImageInPlay) {
    // The number of images loaded before any tree is felled. It must be the same at the end, and
    // log must be among them before the first log is won.
    const std::size_t decoded = h.world->_imgs.size();
    EXPECT_TRUE(h.world->_imgs.contains("log"));
    fell(lone_tree(h));
    h.frames(3);
    h.wheel(2);
    h.frame();
    place_at(301, 801);
    h.frames(2);
    EXPECT_EQ(h.world->inventory["log"], 10);
    EXPECT_EQ(h.world->_imgs.size(), decoded);
}

TEST_F(PlayedWorld, TreeAtNoHealthIsKeptAsFelled) {
    TreeSprite& tree = lone_tree(h);
    h.point_at(tree.x + 1, tree.y + 1);
    // Hits without a frame in between, so the death pass has not run: the tree has no health left
    // but is still in the list.
    for (int i = 0; i < 10; ++i) {
        h.world->attack();
    }
    ASSERT_EQ(tree.health, 0);
    const WorldRecord before_the_death_pass = h.world->snapshot();
    h.frame();
    ASSERT_EQ(h.world->trees.size(), 29U);
    // The snapshot must already leave the tree out and count its logs, so that it makes no
    // difference whether a world is kept just before the death pass or just after.
    EXPECT_EQ(described(before_the_death_pass), described(h.world->snapshot()));
}

TEST_F(PlayedWorld, BlocksSetWithoutPlacingAreKeptToo) {
    place_at(301, 801);
    const GridPosition cell{96, 96};
    // Writes to the map directly, past the placing code, to show that a snapshot reads the map
    // itself and not a list kept while placing.
    h.world->blocks.insert_or_assign(cell.text(), Block(*h.world, "log", cell));
    const WorldRecord record = h.world->snapshot();
    EXPECT_EQ(described({{}, record.blocks, {}, 0, 0, 0}),
              described({{}, {{288, 784, "plank-bottom"}, {96, 96, "log"}}, {}, 0, 0, 0}));
}

// One frame of 100 ms: the schedule counts the frames' time steps, never the wall clock.
TEST_F(PlayedWorld, KeepsAChangeAtOnceThenAtMostEveryTwoSeconds) {
    ASSERT_EQ(kept.size(), 1U) << "a new meadow is kept from its first frame";
    EXPECT_EQ(kept.front().trees.size(), 30U);
    kept.clear();
    h.clock.next_tick_ms = 100;
    // 30 frames are 3 s, longer than the two-second wait, so the empty list is due to the lack of
    // a change and not to the schedule.
    h.frames(30);
    EXPECT_TRUE(kept.empty()) << "nothing changed, nothing kept";

    place_at(301, 801);
    ASSERT_EQ(kept.size(), 1U) << "the first change is kept in its frame";
    EXPECT_EQ(kept.back().blocks.size(), 1U);

    // Four frames and the one inside place_at make 0.5 s; 14 more make 1.9 s, and the single frame
    // after them reaches 2 s. The second change waits until then and is not lost.
    h.frames(4);
    place_at(537, 755);  // 0.5 s after the first snapshot
    h.frames(14);
    EXPECT_EQ(kept.size(), 1U) << "1.9 s after the first snapshot";
    h.frame();
    ASSERT_EQ(kept.size(), 2U) << "2 s after the first snapshot";
    EXPECT_EQ(kept.back().blocks.size(), 2U);

    h.frames(40);
    EXPECT_EQ(kept.size(), 2U) << "no change since";
    h.wheel(1);
    h.frame();
    ASSERT_EQ(kept.size(), 3U) << "a new selection, more than 2 s after the last";
    EXPECT_EQ(kept.back().selected, 1);

    // 2.5 s without a change lets the wait run out, so the move that follows is kept in its own
    // frame.
    h.frames(25);
    h.hold(SDLK_s);
    h.frame();
    h.release_all_keys();
    ASSERT_EQ(kept.size(), 4U) << "the player moved";
    EXPECT_GT(kept.back().y, 540.0);

    h.frames(25);
    TreeSprite& tree = lone_tree(h);
    // One hit leaves the tree standing, so the number of trees stays at 30 and its health alone is
    // the change.
    h.click(tree.x + 1, tree.y + 1);
    h.frame();
    h.release_mouse();
    ASSERT_EQ(kept.size(), 5U) << "a hit taken";
    EXPECT_EQ(kept.back().trees.size(), 30U);
}

}  // namespace
}  // namespace glimmet::testing
