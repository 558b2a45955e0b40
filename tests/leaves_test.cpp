/*
 * Checks how a leaf is placed, moved, restarted and drawn by foretelling the world's random
 * numbers. A test copies the world's generator, makes the same draws from the copy in the same
 * order as the leaf, and compares the resulting place with the leaf's. The number and order of
 * draws are therefore part of what is checked, and a copy has to be taken right before the call it
 * foretells. The fixture sets the time step directly, so most tests draw a leaf without running a
 * frame.
 */
#include "drawing/image_transforms.h"
#include "frame/number_text.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace glimmet::testing {
namespace {

constexpr SDL_Point centre{500, 300};

class Leaves : public ::testing::Test {
protected:
    Leaves() { set_step_ms(100); }  // time step 1.0

    void set_step_ms(int ms) { world.world->elapsed = TimeStep::from_milliseconds(ms); }
    // Without a lifespan the leaf restarts without end. A lifespan of 1 is used up by the restart
    // inside the constructor, so make_leaf(1) returns a leaf that is already spent, with lifespan
    // 0.
    Leaf make_leaf(std::optional<int> lifespan = std::nullopt) {
        return {*world.world, world.world->background.get(), centre, lifespan};
    }
    RandomSource peek() { return world.world->random(); }  // a copy: tells the next draws

    WorldHarness world;
};

struct Place {
    double r;
    double x;
    double y;
};

Place place_of(const Leaf& leaf) { return {leaf.r, leaf.x, leaf.y}; }

void expect_place(const Leaf& leaf, const Place& place) {
    EXPECT_DOUBLE_EQ(leaf.r, place.r);
    EXPECT_DOUBLE_EQ(leaf.x, place.x);
    EXPECT_DOUBLE_EQ(leaf.y, place.y);
}

// A re-spawn draws the angle, then the x and y offsets.
Place respawn_from(RandomSource& random) {
    // The generator comes by reference, so the caller's copy moves on by three draws and a second
    // call foretells the following place.
    const double r = random.between(0, 360);
    const double x = centre.x + random.between(-8, 8);
    const double y = centre.y + random.between(-8, 8);
    return {r, x, y};
}

TEST_F(Leaves, ConstructorPlacesTheLeafThenRestartsIt) {
    RandomSource random = peek();
    respawn_from(random);  // the constructor's own place, replaced by its restart
    const Place second = respawn_from(random);
    const Leaf endless = make_leaf();
    expect_place(endless, second);
    EXPECT_FALSE(endless.lifespan.has_value());
    EXPECT_EQ(endless.speed, 3);
    EXPECT_EQ(endless.sx, centre.x);
    EXPECT_EQ(endless.sy, centre.y);

    random = peek();
    const Place kept = respawn_from(random);
    const Leaf shaken = make_leaf(1);
    expect_place(shaken, kept);  // used up at once: the restart changed nothing
    EXPECT_EQ(shaken.lifespan, 0);
    // Equal next numbers show that building this leaf took three draws and no more; the restart
    // that used it up drew nothing.
    EXPECT_EQ(peek().between(0, 1000000), random.between(0, 1000000));
}

TEST_F(Leaves, BandsSwitchAtFortyAndRestartAtFortyFiveBelowTheCentre) {
    enum class Step { upper, lower, restart };
    struct Case {
        double below_centre;
        Step step;
    };
    const Case cases[] = {{-8, Step::upper},    {39.99, Step::upper}, {40, Step::lower},
                          {44.99, Step::lower}, {45, Step::restart},  {70, Step::restart}};
    Leaf leaf = make_leaf();
    // Every move is scaled by the step, also at a 16-ms frame and with no step at all.
    for (const int ms : {100, 16, 0}) {
        set_step_ms(ms);
        const double step = ms / 100.0;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(ms) + " ms, " + std::to_string(c.below_centre) + " below");
            leaf.x = centre.x - 3.5;
            leaf.y = centre.y + c.below_centre;
            leaf.r = 10.0;
            RandomSource random = peek();
            Place expected = place_of(leaf);
            if (c.step == Step::upper) {
                // The draws are scaled by the speed of 3 and the time step: a draw of 4 at 16 ms
                // moves the leaf 4 / 4.0 * 3 * 0.16 = 0.48 down. The order y, x, angle must match
                // the leaf's own, or the numbers land on the wrong coordinate.
                expected.y += random.between(0, 5) / 4.0 * 3 * step;
                expected.x += random.between(-15, 5) / 10.0 * 3 * step;
                expected.r += random.between(-10, 10) * 3 / 3.0 * step;
            } else if (c.step == Step::lower) {
                // The lower band can lift the leaf, by up to 0.6 at a step of 1.0. A leaf at 44.99
                // may also sink past 45 here and is not restarted until its next draw.
                expected.y += random.between(-2, 5) / 10.0 * 3 * step;
                expected.x += random.between(-18, 2) / 10.0 * 3 * step;
                expected.r += random.between(-10, 25) * 3 * step;
            } else {
                // A restart is a jump and not a move, so it happens in full even with a time step
                // of 0.
                expected = respawn_from(random);
            }
            leaf.draw();
            expect_place(leaf, expected);
        }
    }
}

TEST_F(Leaves, SidewaysLimitHoldsOnlyOnTheRight) {
    set_step_ms(0);  // nothing moves, so only the limit test acts
    struct Case {
        double right_of_centre;
        bool restarts;
    };
    const Case cases[] = {{100, false}, {100.01, true}, {-100, false}, {-5000, false}};
    Leaf leaf = make_leaf();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right_of_centre);
        leaf.x = centre.x + c.right_of_centre;
        leaf.y = centre.y + 1;
        leaf.r = 77;
        RandomSource random = peek();
        // The leaf makes its three band draws even when the time step turns them into no movement,
        // so the copy has to spend them before it can foretell a restart.
        random.between(0, 5);
        random.between(-15, 5);
        random.between(-10, 10);
        const Place expected = c.restarts ? respawn_from(random) : Place{77, leaf.x, leaf.y};
        leaf.draw();
        expect_place(leaf, expected);
    }
}

TEST_F(Leaves, EndlessLeafPassingTheLimitDuringItsStepRespawnsInTheSameDraw) {
    Leaf leaf = make_leaf();
    int respawned = 0;
    int stayed = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        leaf.x = centre.x + 100;
        leaf.y = centre.y;
        leaf.r = 0;
        RandomSource random = peek();
        const int down = random.between(0, 5);
        const int sideways = random.between(-15, 5);
        const int turn = random.between(-10, 10);
        leaf.draw();
        // From exactly 100 to the right, a sideways draw of 1 gives 100.3 and a respawn in the
        // same draw, while 0 stays on the limit and negative draws move back from it.
        if (sideways > 0) {
            expect_place(leaf, respawn_from(random));
            ++respawned;
        } else {
            expect_place(leaf, {static_cast<double>(turn), centre.x + 100 + sideways * 0.3, centre.y + down * 0.75});
            ++stayed;
        }
    }
    // Both outcomes have to turn up in the 40 attempts, or one of the branches above would have
    // checked nothing.
    EXPECT_GT(respawned, 0);
    EXPECT_GT(stayed, 0);
}

TEST_F(Leaves, UsedUpLeafComesToRestAndKeepsMovingPastTheSidewaysLimit) {
    Leaf leaf = make_leaf(1);
    // Past the limit but still falling: the band step still moves it.
    leaf.x = centre.x + 150;
    leaf.y = centre.y + 10;
    leaf.r = 5;
    RandomSource random = peek();
    const int down = random.between(0, 5);
    const int sideways = random.between(-15, 5);
    const int turn = random.between(-10, 10);
    leaf.draw();
    expect_place(leaf, {5.0 + turn, centre.x + 150 + sideways * 0.3, centre.y + 10 + down * 0.75});

    // At rest for good once it reaches 45 below its centre.
    leaf.x = -0.5;
    leaf.y = centre.y + 45;
    leaf.r = 33.5;
    // The time step is still 1.0, so the leaf stands still because it is spent and not because no
    // time passes.
    for (int frame = 1; frame <= 3; ++frame) {
        leaf.draw();
        expect_place(leaf, {33.5, -0.5, centre.y + 45.0});
        EXPECT_TRUE(leaf.used_up());
    }
    leaf.restart();
    expect_place(leaf, {33.5, -0.5, centre.y + 45.0});
    EXPECT_EQ(leaf.lifespan, 0);
}

TEST_F(Leaves, FirstFrameDrawsEveryLeafWithoutMovingIt) {
    // The fixture has already set a time step on its own world, so this test needs a second one
    // whose frame time is still unmeasured.
    WorldHarness fresh;
    std::vector<std::tuple<double, double, double>> before;
    for (const auto& tree : fresh.world->trees) {
        for (const Leaf& leaf : tree->leafs) {
            before.emplace_back(leaf.x, leaf.y, leaf.r);
        }
    }
    ASSERT_FALSE(fresh.world->elapsed.measured());
    fresh.frame();
    std::size_t i = 0;
    for (const auto& tree : fresh.world->trees) {
        for (const Leaf& leaf : tree->leafs) {
            EXPECT_EQ(std::make_tuple(leaf.x, leaf.y, leaf.r), before[i++]);
        }
    }
    EXPECT_EQ(i, 60U);
}

// Besides the leaf's own image: one with a half-clear pixel, which SDL must
// blend, and one too large to keep by value.
std::vector<SurfaceHandle> leaf_images(SDL_Surface* own) {
    std::vector<SurfaceHandle> images;
    images.push_back(keep_alive(own));
    images.push_back(scale_nearest(own, 4, 4));
    fill_rect(images.back().get(), {1, 1, 1, 1}, Colour{250, 10, 10, 128});
    images.push_back(scale_nearest(own, 12, 12));
    return images;
}

TEST_F(Leaves, LeafIsDrawnTurnedAtItsTruncatedPlaceBeforeItMoves) {
    struct Case {
        double x;
        double y;
        double r;
        int drawn_x;
        int drawn_y;
    };
    // Places are cut towards zero, so -0.7 is drawn at 0 and -3.2 at -3, where rounding down would
    // give -1 and -4.
    const Case cases[] = {
        {-0.7, 100.3, 0, 0, 100}, {10.9, 20.99, 45, 10, 20}, {-3.2, 50, 90, -3, 50}, {700.5, 600.999, 200.5, 700, 600}};
    Leaf leaf = make_leaf();
    for (SurfaceHandle& image : leaf_images(leaf.img.get())) {
        leaf.img = std::move(image);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(leaf.img->w) + " wide, at " + std::to_string(c.x));
            leaf.x = c.x;
            leaf.y = c.y;
            leaf.r = c.r;
            fill(world.world->background.get(), Glimmet::sky);
            leaf.draw();
            SurfaceHandle expected = make_opaque_surface(1920, 1080);
            fill(expected.get(), Glimmet::sky);
            // Takes c.r and not leaf.r, which the draw above may already have changed for the next
            // frame.
            const SurfaceHandle turned = rotate_degrees(leaf.img.get(), c.r);
            draw_at(turned.get(), expected.get(), c.drawn_x, c.drawn_y);
            int leaf_pixels = 0;
            // The window reaches 20 pixels right and down: the widest image, 12 by 12, spans about
            // 17 when turned by 45 degrees. Its start is held at 0 for the cases near the left
            // edge.
            for (int y = std::max(c.drawn_y - 4, 0); y < c.drawn_y + 20; ++y) {
                for (int x = std::max(c.drawn_x - 4, 0); x < c.drawn_x + 20; ++x) {
                    const Colour seen = world.background_pixel(x, y);
                    ASSERT_EQ(seen, colour_at(expected.get(), x, y)) << x << "," << y;
                    leaf_pixels += seen == Glimmet::sky ? 0 : 1;
                }
            }
            // Without this, two pictures of plain sky would also compare equal.
            EXPECT_GT(leaf_pixels, 0);
            EXPECT_NE(truncate(leaf.x) * 10000 + truncate(leaf.y), c.drawn_x * 10000 + c.drawn_y);  // it moved after
        }
    }
}

TEST_F(Leaves, EveryLeafHoldsItsOwnFourByFourImage) {
    const Leaf one = make_leaf();
    const Leaf two = make_leaf(1);
    SDL_Surface* cached = world.world->get_img("leaf");
    for (const Leaf* leaf : {&one, &two}) {
        EXPECT_EQ(leaf->img->w, 4);
        EXPECT_EQ(leaf->img->h, 4);
        EXPECT_NE(leaf->img.get(), cached);
    }
    EXPECT_NE(one.img.get(), two.img.get());
    EXPECT_EQ(cached->w, 8);
    EXPECT_EQ(cached->h, 8);
}

}  // namespace
}  // namespace glimmet::testing
