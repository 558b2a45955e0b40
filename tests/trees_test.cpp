/*
 * Exercises one tree of a harness world: which pointer positions hit it, how a shake sheds leaves,
 * how the wobble counts down and what ends up on the background. Tests set the tree's fields
 * directly and then call attack, shake, rotate or draw, without running whole frames. The drawing
 * tests paint the background in the sky colour first and compare it with a picture composed
 * separately from the image helpers. Where chance decides, a copy of the world's random source
 * taken just before the call foretells the outcome, so these tests depend on the order in which
 * the tree draws its numbers.
 */
#include "drawing/fast_paths.h"
#include "drawing/image_transforms.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

class Trees : public ::testing::Test {
protected:
    // No frame runs in these tests, so the elapsed time that moving leaves depend on is set by
    // hand.
    Trees() : tree(world.world->trees.front().get()) { world.world->elapsed = TimeStep::from_milliseconds(16); }

    // Leaves only this tree in the meadow, at a known place.
    void keep_only_first_tree(int x, int y, int scale) {
        // Shrinking drops trees from the back, so the first one survives and the fixture's pointer
        // to it stays valid.
        world.world->trees.resize(1);
        tree->x = x;
        tree->y = y;
        tree->scale = scale;
    }

    // Must be declared before the pointer below: members are built in this order, and the
    // constructor reads the pointer out of the finished world.
    WorldHarness world;
    // Borrowed from the world's list, which owns the tree.
    TreeSprite* tree;
};

TEST_F(Trees, NewTreeStandsIdleWithTwoEndlessLeavesAtItsSpawnCentre) {
    for (const auto& each : world.world->trees) {
        EXPECT_EQ(each->health, 100);
        EXPECT_EQ(each->shaking, 0);
        ASSERT_EQ(each->leafs.size(), 2U);
        for (const Leaf& leaf : each->leafs) {
            EXPECT_FALSE(leaf.lifespan.has_value());
            // The centre is a fixed 25 pixels from the corner whatever the tree's scale, so it is
            // the middle of the square only at scale 50.
            EXPECT_EQ(leaf.sx, each->x + 25);
            EXPECT_EQ(leaf.sy, each->y + 25);
        }
        const SDL_Rect square = each->rect();
        EXPECT_EQ(square.x, each->x);
        EXPECT_EQ(square.y, each->y);
        EXPECT_EQ(square.w, each->scale);
        EXPECT_EQ(square.h, each->scale);
    }
}

TEST_F(Trees, HitSquareLeavesOutItsRightAndBottomEdges) {
    keep_only_first_tree(600, 400, 50);
    // The hit box spans pointer - 2 to pointer + 1, so these pointers put it just
    // inside or just outside each edge of the square 600..649 x 400..449.
    struct Case {
        int pointer_x;
        int pointer_y;
        bool hits;
    };
    // Pointer x 651 gives a box over 649..652, which shares column 649 with the square; 652 gives
    // 650..653, which shares nothing. The last pair does the same on both axes at once, at the
    // bottom right corner.
    const Case cases[] = {
        {651, 420, true}, {652, 420, false},  // right edge x 650 is outside
        {620, 451, true}, {620, 452, false},  // bottom edge y 450 is outside
        {599, 420, true}, {598, 420, false},  // hit box ends at 600 on the left
        {620, 399, true}, {620, 398, false},  // and on the top
        {651, 451, true}, {652, 452, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pointer_x << "," << c.pointer_y);
        // Each hit costs 10, so the health is put back to keep the cases independent of each
        // other.
        tree->health = 100;
        world.point_at(c.pointer_x, c.pointer_y);
        EXPECT_EQ(world.world->attack(), c.hits);
        EXPECT_EQ(tree->health, c.hits ? 90 : 100);
    }
}

TEST_F(Trees, ShakeAddsHalfItsMagnitudeInShakenOffLeaves) {
    // Half is rounded down: magnitude 7 sheds 3 leaves, and magnitudes 0 and 1 shed none.
    const std::size_t expected_new_leaves[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5};
    // Counts leaves whose two offsets differ. If a and b were equal for all of them, swapping the
    // axes or using one draw for both would go unnoticed.
    int unequal_offsets = 0;
    for (int magnitude = 0; magnitude <= 10; ++magnitude) {
        SCOPED_TRACE(magnitude);
        // Removes what the previous round shed and keeps the two endless leaves in front, so new
        // leaves start at index 2.
        tree->leafs.erase(tree->leafs.begin() + 2, tree->leafs.end());
        tree->shaking = 6;  // a wobble is running, so the magnitude stays as set
        tree->shaking_magnitude = magnitude;
        // Each new leaf draws its centre's offsets a then b, then makes its own three draws.
        RandomSource peek = world.world->random();
        std::vector<SDL_Point> centres;
        for (std::size_t i = 0; i < expected_new_leaves[magnitude]; ++i) {
            const int a = peek.between(-10, 10);
            const int b = peek.between(-10, 10);
            centres.push_back({tree->x + 25 + a, tree->y + 25 + b});
            unequal_offsets += a != b ? 1 : 0;
            // These results are thrown away, but the draws must be made: without them the copy
            // would fall out of step with the tree from the second leaf on.
            peek.between(0, 360);
            peek.between(-8, 8);
            peek.between(-8, 8);
        }
        tree->shake();
        EXPECT_EQ(tree->shaking, 6);
        EXPECT_EQ(tree->shaking_magnitude, magnitude);
        ASSERT_EQ(tree->leafs.size(), 2 + expected_new_leaves[magnitude]);
        for (std::size_t i = 2; i < tree->leafs.size(); ++i) {
            const Leaf& leaf = tree->leafs[i];
            // Unlike the endless pair, a shaken-off leaf counts as used up from the moment it is
            // created.
            EXPECT_TRUE(leaf.used_up());
            // The bounds follow from the centre at 25 and an offset of at most 10 either way, so
            // 15..35 from the corner.
            EXPECT_GE(leaf.sx, tree->x + 15);
            EXPECT_LE(leaf.sx, tree->x + 35);
            EXPECT_GE(leaf.sy, tree->y + 15);
            EXPECT_LE(leaf.sy, tree->y + 35);
            EXPECT_EQ(leaf.sx, centres[i - 2].x);
            EXPECT_EQ(leaf.sy, centres[i - 2].y);
        }
    }
    EXPECT_GT(unequal_offsets, 0);
}

TEST_F(Trees, HitsInConsecutiveFramesKeepTheFirstMagnitudeAndItsTenFrames) {
    // Find a first hit that draws magnitude 7.
    for (int attempt = 0; attempt < 1000 && tree->shaking_magnitude != 7; ++attempt) {
        tree->leafs.erase(tree->leafs.begin() + 2, tree->leafs.end());
        // A shake during a running wobble keeps the old magnitude, so the wobble has to be ended
        // before each try to get a fresh draw.
        tree->shaking = 0;
        tree->shake();
    }
    ASSERT_EQ(tree->shaking_magnitude, 7);
    EXPECT_EQ(tree->shaking, 10);
    // Hits 2 to 4 each come one drawn frame after the last. The three draws take the countdown
    // from 10 to 7 and the shakes don't put it back to 10, while every hit, the first included,
    // sheds 7 / 2 = 3 leaves, 12 in all.
    for (int hit = 2; hit <= 4; ++hit) {
        tree->draw();
        tree->shake();
    }
    EXPECT_EQ(tree->leafs.size(), 2U + 12U);
    EXPECT_EQ(tree->shaking_magnitude, 7);
    EXPECT_EQ(tree->shaking, 7);
    // Seven more draws, for frames 4 to 10, use up what is left of the ten frames.
    for (int frame = 4; frame <= 10; ++frame) {
        tree->draw();
    }
    EXPECT_EQ(tree->shaking, 0);
    EXPECT_EQ(tree->rotate(), 0);
}

TEST_F(Trees, WobbleGivesTenAnglesWithinItsMagnitudeThenZero) {
    struct Case {
        int magnitude;
    };
    for (const Case c : {Case{0}, Case{1}, Case{4}, Case{10}}) {
        SCOPED_TRACE(c.magnitude);
        tree->shaking = 10;
        tree->shaking_magnitude = c.magnitude;
        bool any_non_zero = false;
        for (int frame = 1; frame <= 10; ++frame) {
            // Asking for the angle is what consumes a frame of the wobble, so the counter must
            // fall by one with each call.
            const int angle = tree->rotate();
            EXPECT_LE(std::abs(angle), c.magnitude);
            any_non_zero = any_non_zero || angle != 0;
            EXPECT_EQ(tree->shaking, 10 - frame);
        }
        // Magnitude 0 can only give 0. At magnitude 1 ten even draws from -1, 0 and 1 would all be
        // 0 about once in 59049 runs, so one non-zero angle is expected.
        EXPECT_EQ(any_non_zero, c.magnitude > 0);
        // An eleventh call finds no wobble left: it gives 0 and must not push the counter below
        // zero.
        EXPECT_EQ(tree->rotate(), 0);
        EXPECT_EQ(tree->shaking, 0);
    }
}

TEST_F(Trees, FelledTreeDrawsNothingAndItsLeavesStayPut) {
    for (const int health : {0, -10}) {
        SCOPED_TRACE(health);
        tree->health = health;
        // A wobble is left pending on purpose: if the felled tree were still drawn, the counter
        // would drop from 10 and give it away.
        tree->shaking = 10;
        tree->shaking_magnitude = 5;
        const double leaf_x = tree->leafs[0].x;
        const double leaf_y = tree->leafs[0].y;
        const double leaf_r = tree->leafs[0].r;
        fill(world.world->background.get(), Glimmet::sky);
        tree->draw();
        EXPECT_EQ(tree->shaking, 10);
        EXPECT_EQ(tree->leafs[0].x, leaf_x);
        EXPECT_EQ(tree->leafs[0].y, leaf_y);
        EXPECT_EQ(tree->leafs[0].r, leaf_r);
        // The searched area reaches well past the square, mostly right and down, where a turned
        // picture or falling leaves would show. It is clamped so that no pixel left of, above or
        // right of the background is read.
        for (int y = std::max(tree->y - 10, 0); y < tree->y + tree->scale + 60; ++y) {
            for (int x = std::max(tree->x - 10, 0); x < std::min(tree->x + tree->scale + 110, 1920); ++x) {
                ASSERT_EQ(world.background_pixel(x, y), (Colour{0, 255, 247, 255})) << x << "," << y;
            }
        }
    }
}

TEST_F(Trees, RestingTreeShowsItsPictureScaledToItsSquareAtItsCorner) {
    // Whole-number scale factors, so every nearest-neighbour scaler agrees.
    struct Case {
        int scale;
        int flip;
    };
    SDL_Surface* picture = tree->image;
    // The factors below divide by 64, so they are whole numbers only while the picture has this
    // size.
    ASSERT_EQ(picture->w, 64);
    ASSERT_EQ(picture->h, 64);
    for (const Case c : {Case{64, 0}, Case{128, 0}, Case{64, 1}, Case{128, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.scale << " flip " << c.flip);
        keep_only_first_tree(301, 407, c.scale);
        tree->flip = c.flip;
        // Leaves are drawn too and would cover parts of the picture being compared.
        tree->leafs.clear();
        fill(world.world->background.get(), Glimmet::sky);
        tree->draw();

        const int factor = c.scale / 64;
        SurfaceHandle scaled = make_alpha_surface(c.scale, c.scale);
        for (int y = 0; y < c.scale; ++y) {
            for (int x = 0; x < c.scale; ++x) {
                // A flipped tree reads its columns from the right. At scale 128 the factor is 2,
                // so x 0 and 1 both take column 63 and x 126 and 127 take column 0.
                const int from_x = c.flip == 1 ? 63 - x / factor : x / factor;
                fill_rect(scaled.get(), SDL_Rect{x, y, 1, 1}, colour_at(picture, from_x, y / factor));
            }
        }
        SurfaceHandle expected = make_opaque_surface(1920, 1080);
        fill(expected.get(), Glimmet::sky);
        // The scaled copy is drawn over sky as the tree is, so see-through pixels blend in the
        // same way in both pictures.
        draw_at(scaled.get(), expected.get(), 301, 407);
        // The margin around the square would reveal a picture placed a pixel off or drawn too
        // large.
        for (int y = 400; y < 407 + c.scale + 5; ++y) {
            for (int x = 295; x < 301 + c.scale + 5; ++x) {
                ASSERT_EQ(world.background_pixel(x, y), colour_at(expected.get(), x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(Trees, LeavesAreDrawnOverTheirTree) {
    keep_only_first_tree(500, 420, 64);
    tree->flip = 0;
    tree->leafs.erase(tree->leafs.begin() + 1, tree->leafs.end());
    Leaf& leaf = tree->leafs.front();
    world.world->elapsed = TimeStep::from_milliseconds(0);  // the leaf stays where it is drawn
    // Inside the tree's square, which covers 500..563 x 420..483, so that the two pictures overlap
    // and their order matters.
    leaf.x = 530;
    leaf.y = 450;
    // Without a turn the leaf's own image is what appears, so it can be used unchanged for the
    // expected picture.
    leaf.r = 0;
    fill(world.world->background.get(), Glimmet::sky);
    tree->draw();

    SurfaceHandle expected = make_opaque_surface(1920, 1080);
    fill(expected.get(), Glimmet::sky);
    draw_at(tree->image, expected.get(), 500, 420);
    draw_at(leaf.img.get(), expected.get(), 530, 450);
    for (int y = 420; y < 484; ++y) {
        for (int x = 500; x < 564; ++x) {
            ASSERT_EQ(world.background_pixel(x, y), colour_at(expected.get(), x, y)) << x << "," << y;
        }
    }
}

TEST_F(Trees, WobblingTreeIsDrawnTurnedFromItsCorner) {
    keep_only_first_tree(500, 420, 64);
    tree->flip = 0;
    tree->leafs.clear();
    tree->shaking = 10;
    tree->shaking_magnitude = 10;
    // A copy of the random source tells which angle the draw will take.
    RandomSource peek = world.world->random();
    const int angle = peek.between(-10, 10);
    // At angle 0 the tree would look as it does at rest, and the comparison would prove nothing
    // about turning.
    ASSERT_NE(angle, 0);
    fill(world.world->background.get(), Glimmet::sky);
    tree->draw();

    const SurfaceHandle turned = rotate_degrees(tree->image, angle);
    // The turned picture needs a larger bounding box. Its top left corner goes to the tree's
    // corner, so the box grows right and down instead of staying centred.
    ASSERT_GT(turned->w, 64);
    SurfaceHandle expected = make_opaque_surface(1920, 1080);
    fill(expected.get(), Glimmet::sky);
    draw_at(turned.get(), expected.get(), 500, 420);
    for (int y = 410; y < 420 + turned->h + 5; ++y) {
        for (int x = 490; x < 500 + turned->w + 5; ++x) {
            ASSERT_EQ(world.background_pixel(x, y), colour_at(expected.get(), x, y)) << x << "," << y;
        }
    }
}

// Each wobble turns its own pictures: two wobbles of the same magnitude, a rest
// between them, show every frame at the angle it drew.
TEST_F(Trees, EachFrameOfRepeatedWobblesShowsItsOwnAngle) {
    keep_only_first_tree(500, 420, 64);
    tree->flip = 0;
    tree->leafs.clear();
    // A turn of 45 degrees gives a larger box than the 3 degrees at most used here, so one area
    // covers the picture in every frame.
    const SDL_Point size = rotated_size(64, 64, 45);
    SurfaceHandle expected = make_opaque_surface(1920, 1080);
    for (int frame = 0; frame < 24; ++frame) {
        // Frames 0 to 9 wobble and 10 and 11 rest, then frames 12 to 21 wobble again and 22 and 23
        // rest.
        if (frame == 0 || frame == 12) {
            tree->shaking = 10;
            tree->shaking_magnitude = 3;
        }
        // Copied afresh in each frame, before the draw moves the world's own source on.
        RandomSource peek = world.world->random();
        const int angle = tree->shaking == 0 ? 0 : peek.between(-3, 3);
        fill(world.world->background.get(), Glimmet::sky);
        tree->draw();
        const SurfaceHandle turned = rotate_degrees(tree->image, angle);
        fill(expected.get(), Glimmet::sky);
        draw_at(turned.get(), expected.get(), 500, 420);
        for (int y = 420; y < 420 + size.y; ++y) {
            for (int x = 500; x < 500 + size.x; ++x) {
                ASSERT_EQ(world.background_pixel(x, y), colour_at(expected.get(), x, y))
                    << "frame " << frame << " at " << angle << " degrees, " << x << "," << y;
            }
        }
    }
}

// The world redraws a tree only within its reach, taken before the tree draws:
// every pixel the straightforward drawing changes must lie inside it, at every
// angle a wobble of the magnitude can take, and at rest.
TEST_F(Trees, EveryPixelATreeDrawsLiesInItsReach) {
    // Turns the fast paths off for this test only. The destructor turns them on again on every way
    // out, including the early return of a failed ASSERT, so later tests aren't affected. Copying
    // and moving are ruled out so that the switch is restored once.
    struct PlainDrawing {
        PlainDrawing() { set_fast_paths(false); }
        ~PlainDrawing() { set_fast_paths(true); }
        PlainDrawing(const PlainDrawing&) = delete;
        PlainDrawing& operator=(const PlainDrawing&) = delete;
        PlainDrawing(PlainDrawing&&) = delete;
        PlainDrawing& operator=(PlainDrawing&&) = delete;
    } const plain;
    keep_only_first_tree(500, 420, 64);
    tree->leafs.clear();
    // Besides the meadow's own picture: one filled to its corners and one with
    // content only at its top right, which no symmetry covers.
    SurfaceHandle filled = make_alpha_surface(20, 20);
    fill(filled.get(), Colour{90, 60, 30, 255});
    SurfaceHandle corner = make_alpha_surface(20, 20);
    fill(corner.get(), Colour{0, 0, 0, 0});
    // Covers columns 14 to 19 of rows 0 to 4 and leaves the rest transparent, so flipping or
    // turning it the wrong way moves the visible pixels elsewhere.
    fill_rect(corner.get(), SDL_Rect{14, 0, 6, 5}, Colour{90, 60, 30, 255});
    SDL_Surface* meadow = tree->image;
    struct Case {
        const char* picture;
        SDL_Surface* image;
        int scale;
        int flip;
        int magnitude;
    };
    const Case cases[] = {
        {"meadow", meadow, 64, 0, 0},        {"meadow", meadow, 42, 1, 1},        {"meadow", meadow, 42, 1, 10},
        {"meadow", meadow, 86, 0, 4},        {"filled", filled.get(), 64, 0, 10}, {"filled", filled.get(), 64, 0, 60},
        {"corner", corner.get(), 86, 0, 10}, {"corner", corner.get(), 86, 1, 10},
    };
    SDL_Surface* surface = world.world->background.get();
    // Mapped once to the surface's own format, so the innermost loop compares raw pixel values. It
    // runs over 160000 pixels in each of 80 frames for every case.
    const Uint32 sky = SDL_MapRGB(surface->format, Glimmet::sky.r, Glimmet::sky.g, Glimmet::sky.b);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " scale " + std::to_string(c.scale) + " flip " + std::to_string(c.flip) +
                     " magnitude " + std::to_string(c.magnitude));
        tree->image = c.image;
        tree->scale = c.scale;
        tree->flip = c.flip;
        // The angle is random, so many frames are sampled: magnitude 10 alone allows 21 different
        // whole angles.
        for (int frame = 0; frame < 80; ++frame) {
            // Set again in each frame, because a draw counts it down and the wobble would be over
            // after ten.
            tree->shaking = c.magnitude == 0 ? 0 : 10;
            tree->shaking_magnitude = c.magnitude;
            fill(surface, Glimmet::sky);
            const SDL_Rect reach = tree->reach();
            tree->draw();
            for (int y = 300; y < 700; ++y) {
                for (int x = 400; x < 800; ++x) {
                    const SDL_Point pixel{x, y};
                    if (pixel_at(surface, x, y) != sky) {
                        ASSERT_TRUE(SDL_PointInRect(&pixel, &reach) == SDL_TRUE) << x << "," << y;
                    }
                }
            }
        }
    }
    // The other two pictures belong to this function and are freed when it returns, so the tree
    // must not keep pointing at one of them.
    tree->image = meadow;
}

}  // namespace
}  // namespace glimmet::testing
