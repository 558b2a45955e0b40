/*
 * Checks the hot bar's slots, counts, tints and selection against a strip that the tests paint for
 * themselves. expected_strip builds that picture from a list of names and counts, and same_strip
 * compares it with the bar's own surface. Changes to the inventory or the selection are followed
 * by a draw or a frame before the pictures are compared. Where only the selection matters, the
 * slots' flags are read directly.
 */
#include "drawing/image_transforms.h"
#include "harness/temp_assets.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

constexpr Colour grey{50, 50, 50};
constexpr Colour light_tint{185, 185, 205, 60};
constexpr Colour dark_tint{0, 0, 0, 60};

struct Shown {
    std::string name;
    int count;
};

// The strip as the slots should leave it: opaque, each slot blended on by SDL.
SurfaceHandle expected_strip(Glimmet& world, const std::vector<std::optional<Shown>>& slots, int selected) {
    SurfaceHandle strip = make_opaque_surface(320, 32);
    fill(strip.get(), grey);
    for (int i = 0; i < 10; ++i) {
        // Slots are 32 pixels apart with the picture 3 pixels in: slot 2 starts at x = 67 and,
        // being 25 wide, ends at 91.
        const int left = 32 * i + 3;
        // A list shorter than ten leaves the remaining slots empty, and they get just their tint.
        if (i < static_cast<int>(slots.size()) && slots[static_cast<std::size_t>(i)]) {
            const Shown& shown = *slots[static_cast<std::size_t>(i)];
            draw_at(scale_nearest(world.get_img(shown.name), 25, 25).get(), strip.get(), left, 3);
            // The number is squeezed into 19 x 19 whatever its width, so "100" covers the same
            // square as "1".
            const SurfaceHandle text = world.fonts().at(32).render(std::to_string(shown.count), Colour{255, 255, 255});
            draw_at(scale_nearest(text.get(), 19, 19).get(), strip.get(), left, 3);
        }
        // The tint goes on last, so it colours the item's picture and its count as well as the
        // grey.
        SurfaceHandle tint = make_alpha_surface(25, 25);
        fill(tint.get(), i == selected ? light_tint : dark_tint);
        draw_at(tint.get(), strip.get(), left, 3);
    }
    return strip;
}

::testing::AssertionResult same_strip(SDL_Surface* seen, SDL_Surface* expected) {
    // Stops at the first pixel that differs, row by row, so a failure names one place and both its
    // colours.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (!(colour_at(seen, x, y) == colour_at(expected, x, y))) {
                return ::testing::AssertionFailure()
                       << "strip pixel " << x << "," << y << " is " << colour_at(seen, x, y) << ", expected "
                       << colour_at(expected, x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

void select_only(HotBar& bar, int slot) {
    // Writes the flag of all the slots, so the result does not depend on what was selected before.
    for (HotBarItem& item : bar.items) {
        item.selected = item.pos == slot;
    }
}

// A private copy of the assets with extra item images.
struct ExtraItemAssets : TempAssets {
    explicit ExtraItemAssets(const std::vector<std::string>& names) {
        // The base class has made the copy by now, so root() can be written to. The new images
        // look like a log; what sets them apart is their names.
        for (const std::string& name : names) {
            std::filesystem::copy_file(root() / "log.png", root() / (name + ".png"));
        }
    }
};

TEST(HotBar, FirstFrameShowsBothPlanksUnderTheirTintsAndEmptySlotsDark) {
    WorldHarness world;
    HotBar& bar = world.world->hotbar;
    EXPECT_EQ(bar.scale, 32);
    EXPECT_EQ(bar.num, 10);
    // Two margins of 3.2 taken from 32 leave 25.6, and the pictures checked below are 25 pixels a
    // side.
    EXPECT_DOUBLE_EQ(bar.margin, 3.2);
    ASSERT_EQ(bar.items.size(), 10U);
    EXPECT_EQ(bar.items[0].surf->w, 25);
    EXPECT_EQ(bar.items[0].surf->h, 25);
    world.frame();

    EXPECT_EQ(bar.items[0].type, "plank-bottom");
    EXPECT_EQ(bar.items[1].type, "plank-top");
    for (int i = 2; i < 10; ++i) {
        EXPECT_FALSE(bar.items[static_cast<std::size_t>(i)].type.has_value());
    }
    const SurfaceHandle expected = expected_strip(*world.world, {Shown{"plank-bottom", 1}, Shown{"plank-top", 1}}, 0);
    EXPECT_TRUE(same_strip(bar.ui.get(), expected.get()));

    // An empty slot is the grey strip darkened by the tint, and grey around it.
    SurfaceHandle darkened = make_opaque_surface(1, 1);
    // The expected colour is blended by SDL too, so its rounding matches: 50 under black at alpha
    // 60 is 50 * 195 / 255, about 38.
    fill(darkened.get(), grey);
    SurfaceHandle tint = make_alpha_surface(1, 1);
    fill(tint.get(), dark_tint);
    draw_at(tint.get(), darkened.get(), 0, 0);
    // The points are the top left corner of slot 2, its middle and the bottom right corner of slot
    // 9.
    for (const SDL_Point inside : {SDL_Point{67, 3}, SDL_Point{80, 15}, SDL_Point{315, 27}}) {
        EXPECT_EQ(colour_at(bar.ui.get(), inside.x, inside.y), colour_at(darkened.get(), 0, 0));
    }
    // These lie one pixel beyond the left, right, bottom and top edges of slot 2.
    for (const SDL_Point outside : {SDL_Point{66, 3}, SDL_Point{92, 15}, SDL_Point{80, 28}, SDL_Point{80, 2}}) {
        EXPECT_EQ(colour_at(bar.ui.get(), outside.x, outside.y), (Colour{50, 50, 50, 255}));
    }
}

TEST(HotBar, StripSitsAboveFourRowsOfSceneAtTheBottomCentre) {
    WorldHarness world;
    world.start_playing();
    world.frames(2);
    SurfaceHandle expected = make_opaque_surface(1920, 1080);
    fill(expected.get(), Glimmet::sky);
    // Centred, (1920 - 320) / 2 = 800; above four rows of scene, 1080 - 32 - 4 = 1044.
    draw_at(world.world->hotbar.ui.get(), expected.get(), 800, 1044);
    int sky_pixels = 0;
    for (int y = 1040; y < 1080; ++y) {
        for (int x = 795; x < 1125; ++x) {
            ASSERT_EQ(world.screen_pixel(x, y), colour_at(expected.get(), x, y)) << x << "," << y;
            sky_pixels += world.screen_pixel(x, y) == Glimmet::sky ? 1 : 0;
        }
    }
    // The region checked is 330 x 40 = 13,200 pixels and the strip covers 10,240 of them. The
    // 2,960 left over must be all the sky there is, so no pixel of the strip may have the sky's
    // colour.
    EXPECT_EQ(sky_pixels, 40 * 330 - 32 * 320);
    // The strip is opaque: an empty slot shows its darkened grey and none of the sky.
    EXPECT_EQ(world.screen_pixel(880, 1059), (Colour{38, 38, 38, 255}));
}

TEST(HotBar, SelectingAnEmptySlotLightsItAndDarkensTheFirst) {
    WorldHarness world;
    HotBar& bar = world.world->hotbar;
    bar.next(3);
    bar.draw();
    EXPECT_EQ(&bar.selected(), &bar.items[3]);
    const SurfaceHandle expected = expected_strip(*world.world, {Shown{"plank-bottom", 1}, Shown{"plank-top", 1}}, 3);
    EXPECT_TRUE(same_strip(bar.ui.get(), expected.get()));
}

TEST(HotBar, NextOvershootsToTheFarEndRatherThanWrapping) {
    WorldHarness world;
    HotBar& bar = world.world->hotbar;
    struct Case {
        int from;
        int step;
        int to;
    };
    // From 8 a step of 3 reaches 11, past the last slot, and gives 0 where wrapping would give 1;
    // from 1 a step of -3 gives 9 where wrapping would give 8. A step that lands exactly on 0 or 9
    // stays there. In the case of 5 and 2147483647 the sum does not fit in an int, and the answer
    // must still be 0.
    const Case cases[] = {
        {8, 3, 0},  {1, -3, 9}, {9, 1, 0},  {0, -1, 9},  {5, 0, 5},  {0, 0, 0},          {9, 0, 9},
        {0, 9, 9},  {0, 10, 0}, {9, -9, 0}, {9, -10, 9}, {3, 25, 0}, {3, -25, 9},        {4, 2, 6},
        {2, -2, 0}, {8, 1, 9},  {1, -1, 0}, {0, 1, 1},   {9, -1, 8}, {5, 2147483647, 0}, {5, -2147483647, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " step " << c.step);
        select_only(bar, c.from);
        bar.next(c.step);
        EXPECT_EQ(bar.selected().pos, c.to);
        // selected() returns one slot and would not show a second flag left set, so the flags are
        // counted.
        int selected_slots = 0;
        for (const HotBarItem& item : bar.items) {
            selected_slots += item.selected ? 1 : 0;
        }
        EXPECT_EQ(selected_slots, 1);
    }
}

TEST(HotBar, OneAndThreeDigitCountsFillTheSameSquare) {
    WorldHarness world;
    HotBar& bar = world.world->hotbar;
    bar.draw();
    // A copy is needed because the next draw changes the bar's picture.
    const SurfaceHandle with_one{SDL_DuplicateSurface(bar.ui.get())};
    world.world->inventory["plank-bottom"] = 100;
    bar.draw();
    EXPECT_TRUE(same_strip(bar.ui.get(),
                           expected_strip(*world.world, {Shown{"plank-bottom", 100}, Shown{"plank-top", 1}}, 0).get()));

    // The bounds start inside out, so the first changed pixel sets all four. If nothing changed,
    // the left bound stays at 1000 and fails the check against 6.
    SDL_Rect changed{1000, 1000, -1, -1};  // min x, min y, max x, max y
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (!(colour_at(bar.ui.get(), x, y) == colour_at(with_one.get(), x, y))) {
                changed = {std::min(changed.x, x), std::min(changed.y, y), std::max(changed.w, x),
                           std::max(changed.h, y)};
            }
        }
    }
    // Every change lies in slot 0's 19 x 19 count square, spread across it.
    EXPECT_GE(changed.x, 3);
    EXPECT_GE(changed.y, 3);
    // The square starts at 3 and is 19 wide, so its last column and row are 21.
    EXPECT_LE(changed.w, 21);
    EXPECT_LE(changed.h, 21);
    EXPECT_LE(changed.x, 6);
    EXPECT_GE(changed.w, 18);
}

TEST(HotBar, MoreNamesThanSlotsShowTheFirstTen) {
    std::vector<std::string> extra;
    extra.reserve(10);
    for (int i = 0; i < 10; ++i) {
        extra.push_back("extra" + std::to_string(i));
    }
    const ExtraItemAssets assets(extra);
    HarnessOptions options;
    options.assets = assets.root();
    WorldHarness world(options);
    for (const std::string& name : extra) {
        world.world->inventory[name] = 2;
    }
    // Two planks and ten extras: the inventory starts without logs.
    ASSERT_EQ(world.world->inventory.size(), 12U);
    world.frame();
    HotBar& bar = world.world->hotbar;
    // "extra0" sorts before "plank-bottom", so this order holds only if names keep the order in
    // which they were added.
    EXPECT_EQ(bar.items[0].type, "plank-bottom");
    EXPECT_EQ(bar.items[1].type, "plank-top");
    for (std::size_t i = 2; i < 10; ++i) {
        EXPECT_EQ(bar.items[i].type, extra[i - 2]);
    }
    std::vector<std::optional<Shown>> shown{Shown{"plank-bottom", 1}, Shown{"plank-top", 1}};
    // The planks take two of the ten slots, so extra8 and extra9 are not shown.
    for (std::size_t i = 0; i < 8; ++i) {
        shown.emplace_back(Shown{extra[i], 2});
    }
    EXPECT_TRUE(same_strip(bar.ui.get(), expected_strip(*world.world, shown, 0).get()));
}

TEST(HotBar, SlotKeepsItsNameAndShowsTheFirstLogs) {
    WorldHarness world;
    HotBar& bar = world.world->hotbar;
    // Both planks come first, so the new name lands in slot 2.
    world.world->inventory["log"] = 10;
    bar.draw();
    EXPECT_EQ(bar.items[2].type, "log");
    EXPECT_TRUE(same_strip(
        bar.ui.get(),
        expected_strip(*world.world, {Shown{"plank-bottom", 1}, Shown{"plank-top", 1}, Shown{"log", 10}}, 0).get()));
}

// A slot's name is never cleared: with fewer names than before, the slots past
// them still show what they held, at the count the inventory gives it now.
TEST(HotBar, SlotsPastTheNamesKeepWhatTheyHeld) {
    WorldHarness world;
    HotBar& bar = world.world->hotbar;
    world.world->inventory["log"] = 10;
    bar.draw();
    // Only plank-top is left, and it moves up to slot 0. Slot 1 still has the same name from the
    // draw before, so plank-top shows twice with its new count of 3, while slot 2 keeps "log" and
    // shows 0.
    world.world->inventory.erase("plank-bottom");
    world.world->inventory.erase("log");
    world.world->inventory["plank-top"] = 3;
    bar.draw();
    EXPECT_EQ(bar.items[0].type, "plank-top");
    EXPECT_EQ(bar.items[1].type, "plank-top");
    EXPECT_EQ(bar.items[2].type, "log");
    EXPECT_FALSE(bar.items[3].type.has_value());
    EXPECT_TRUE(same_strip(
        bar.ui.get(),
        expected_strip(*world.world, {Shown{"plank-top", 3}, Shown{"plank-top", 3}, Shown{"log", 0}}, 0).get()));
}

}  // namespace
}  // namespace glimmet::testing
