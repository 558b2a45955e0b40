/*
 * Checks how the cursor turns the pointer into a 4 by 4 hit box, snaps that to a 16 pixel grid,
 * and draws there either an enlarged preview of the selected item or, for an empty slot, the red
 * box. Most tests place the pointer, draw the cursor straight onto the world's background surface
 * and compare pixels there. Others run whole frames and read the screen, which shows the cursor a
 * frame later and beneath the player and the bee. The last test swaps in its own item image to
 * check how transparent pixels are shown and that the cached image is left alone.
 */
#include "harness/temp_assets.h"
#include "harness/world_harness.h"
#include "platform/utf8_path.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

// Glimmet::sky fills the background in these tests, so it must have these values or the checks of
// uncovered pixels fail.
constexpr Colour sky{0, 255, 247, 255};
constexpr Colour red{255, 0, 0, 255};

// The preview colour at (x, y): the item image, four times enlarged, drawn opaque
// with its top-left corner at corner.
Colour preview_colour(SDL_Surface* item, SDL_Point corner, int x, int y) {
    // Integer division maps each 4 by 4 square to one item pixel: with the corner at 96, x = 118
    // gives 22 / 4 = 5. The point must lie within the preview.
    Colour colour = colour_at(item, (x - corner.x) / 4, (y - corner.y) / 4);
    colour.a = 255;
    return colour;
}

// The right and bottom edges are outside, so a width of 4 from 98 covers 98 to 101. An empty
// rectangle holds no point, which is how callers ask for no preview or no red.
bool inside(SDL_Rect area, int x, int y) {
    return x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
}

// Each test gets a new fixture and so a new world, and a slot chosen in one test does not carry
// over to the next.
class Cursor : public ::testing::Test {
protected:
    Cursor() { world.frame(); }  // the hot bar's first draw names its slots

    void draw_at_pointer(int x, int y) {
        world.point_at(x, y);
        // Wipes what earlier draws left, so the checks see this draw alone.
        fill(world.world->background.get(), Glimmet::sky);
        world.world->mouse_box.draw();
    }

    // Checks the world surface in area: the item preview inside preview, red
    // inside red_area, sky elsewhere.
    void expect_drawn(SDL_Rect area, SDL_Rect preview, SDL_Rect red_area) {
        SDL_Surface* item = world.world->get_img("plank-bottom");
        // Clamped to the 1920 by 1080 surface, so callers can pass an area that hangs over an
        // edge.
        for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, 1080); ++y) {
            for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, 1920); ++x) {
                const Colour want = inside(preview, x, y)    ? preview_colour(item, {preview.x, preview.y}, x, y)
                                    : inside(red_area, x, y) ? red
                                                             : sky;
                // A mismatch leaves only this helper, which avoids a report for each further
                // pixel; the calling test goes on to its next case.
                ASSERT_EQ(world.background_pixel(x, y), want) << x << "," << y;
            }
        }
    }

    WorldHarness world;
};

TEST_F(Cursor, PointerGivesHitBoxAndSnappedGridCorner) {
    struct Case {
        SDL_Point pointer;
        SDL_Point mouse_pos;
        SDL_Point snapped;
        const char* text;
    };
    // Negative positions round down, not towards zero: the pointer -15 gives -17 and then -32,
    // while -14 gives -16, already on the grid.
    const Case cases[] = {
        {{0, 0}, {-2, -2}, {-16, -16}, "([-16, -16],)"},
        {{1, 17}, {-1, 15}, {-16, 0}, "([-16, 0],)"},
        {{2, 18}, {0, 16}, {0, 16}, "([0, 16],)"},
        {{17, 33}, {15, 31}, {0, 16}, "([0, 16],)"},
        {{100, 100}, {98, 98}, {96, 96}, "([96, 96],)"},
        {{1919, 1079}, {1917, 1077}, {1904, 1072}, "([1904, 1072],)"},
        {{-15, -14}, {-17, -16}, {-32, -16}, "([-32, -16],)"},
        {{-30, -31}, {-32, -33}, {-32, -48}, "([-32, -48],)"},
    };
    const MouseSprite& cursor = world.world->mouse_box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No frame runs between this and the checks, so the results must follow the pointer as it
        // is now.
        world.point_at(c.pointer.x, c.pointer.y);
        EXPECT_EQ(cursor.mouse_pos().x, c.mouse_pos.x);
        EXPECT_EQ(cursor.mouse_pos().y, c.mouse_pos.y);
        const SDL_Rect box = cursor.rect();
        EXPECT_EQ(box.x, c.pointer.x - 2);
        EXPECT_EQ(box.y, c.pointer.y - 2);
        EXPECT_EQ(box.w, 4);
        EXPECT_EQ(box.h, 4);
        const GridPosition corner = cursor.get_nearest_block_pos();
        EXPECT_EQ(corner.x, c.snapped.x);
        EXPECT_EQ(corner.y, c.snapped.y);
        // The world's blocks are keyed by text of this form, so its exact spelling matters.
        EXPECT_EQ(corner.text(), c.text);
    }
}

TEST_F(Cursor, EmptySelectedSlotGivesTheRedHitBoxOnly) {
    // Two slots on from the first, where no item lies.
    world.world->hotbar.next(2);
    struct Case {
        SDL_Point pointer;
        SDL_Rect red_area;
    };
    const Case cases[] = {
        {{100, 100}, {98, 98, 4, 4}},
        {{0, 0}, {0, 0, 2, 2}},  // clipped at the surface's corner
        {{1919, 1079}, {1917, 1077, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pointer.x << "," << c.pointer.y);
        draw_at_pointer(c.pointer.x, c.pointer.y);
        // Ten pixels of margin around the pointer would also catch a preview drawn by mistake,
        // which for (100, 100) would start at (96, 96).
        expect_drawn({c.pointer.x - 10, c.pointer.y - 10, 21, 21}, {}, c.red_area);
    }
}

TEST_F(Cursor, SelectedItemIsPreviewedAtTheGridCorner) {
    struct Case {
        SDL_Point pointer;
        SDL_Point corner;
    };
    const Case cases[] = {
        {{100, 100}, {96, 96}}, {{1919, 1079}, {1904, 1072}}, {{0, 0}, {-16, -16}}, {{2, 18}, {0, 16}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pointer.x << "," << c.pointer.y);
        draw_at_pointer(c.pointer.x, c.pointer.y);
        // 76 is the 64 pixel preview plus 6 on each side, so a preview too large or out of place
        // is caught. With its corner at (-16, -16), the visible part begins at item pixel 4.
        expect_drawn({c.corner.x - 6, c.corner.y - 6, 76, 76}, {c.corner.x, c.corner.y, 64, 64}, {});
    }
}

TEST_F(Cursor, MenuModeDrawsNoCursorAndPlayShowsItOneFrameLateWithoutTrace) {
    // The menu is still open after the fixture's frame. A preview for a pointer at (0, 0) would
    // have covered this corner up to 47.
    expect_drawn({0, 0, 60, 60}, {}, {});

    world.start_playing();
    world.point_at(300, 900);
    world.frame();
    // The cursor drawn in one frame is on the screen only in the next, hence two frames before
    // reading.
    world.frame();
    SDL_Surface* item = world.world->get_img("plank-bottom");
    // The pointer (300, 900) snaps to (288, 896). Steps of 5 sample 13 by 13 points of the
    // preview.
    for (int y = 896; y < 960; y += 5) {
        for (int x = 288; x < 352; x += 5) {
            ASSERT_EQ(world.screen_pixel(x, y), preview_colour(item, {288, 896}, x, y)) << x << "," << y;
        }
    }
    world.world->hotbar.next(5);
    world.frame();
    world.frame();
    // Spans the place of the former preview too, so anything left of it would fail as not being
    // sky.
    for (int y = 890; y < 965; ++y) {
        for (int x = 280; x < 360; ++x) {
            const Colour want = inside({298, 898, 4, 4}, x, y) ? red : sky;
            ASSERT_EQ(world.screen_pixel(x, y), want) << x << "," << y;
        }
    }
}

TEST_F(Cursor, CursorLiesUnderThePlayerAndTheBee) {
    world.start_playing();
    world.point_at(962, 542);  // preview from (960, 528)
    world.frames(2);
    SDL_Surface* item = world.world->get_img("plank-bottom");
    SDL_Surface* player = world.world->glimmet;
    const Bee& bee = world.world->bee;
    const SDL_Point player_at{960 - player->w / 2, 540 - player->h / 2};
    const SDL_Point bee_at{949 + bee.x, 531 + bee.y};
    int player_pixels = 0;
    int bee_pixels = 0;
    int preview_pixels = 0;
    for (int y = 528; y < 592; ++y) {
        for (int x = 960; x < 1024; ++x) {
            // Built up in drawing order: the preview first, then the player, then the bee, each
            // opaque pixel replacing the one below. The counter follows whichever layer wins.
            Colour want = preview_colour(item, {960, 528}, x, y);
            int* counter = &preview_pixels;
            if (inside({player_at.x, player_at.y, player->w, player->h}, x, y)) {
                const Colour over = colour_at(player, x - player_at.x, y - player_at.y);
                if (over.a == 255) {
                    want = over;
                    counter = &player_pixels;
                } else if (over.a != 0) {
                    continue;  // blended edge
                }
            }
            if (inside({bee_at.x, bee_at.y, bee.bee->w, bee.bee->h}, x, y)) {
                const Colour over = colour_at(bee.bee.get(), x - bee_at.x, y - bee_at.y);
                if (over.a == 255) {
                    want = over;
                    counter = &bee_pixels;
                } else if (over.a != 0) {
                    continue;  // blended edge
                }
            }
            ASSERT_EQ(world.screen_pixel(x, y), want) << x << "," << y;
            ++*counter;
        }
    }
    // Guards against an empty pass, in which a sprite never overlaps the preview and the order
    // goes untested.
    EXPECT_GT(player_pixels, 0);
    EXPECT_GT(bee_pixels, 0);
    EXPECT_GT(preview_pixels, 0);
}

// A private copy of the assets whose "plank-bottom" has a transparent pixel that
// stores the colour (10, 20, 30).
struct SeeThroughPlank : TempAssets {
    // Overwrites the image in the private copy, so it has to run before a world loads its assets
    // from there.
    SeeThroughPlank() {
        SurfaceHandle plank = make_alpha_surface(16, 16);
        fill(plank.get(), Colour{200, 120, 40});
        fill_rect(plank.get(), SDL_Rect{0, 0, 1, 1}, Colour{10, 20, 30, 0});
        fill_rect(plank.get(), SDL_Rect{5, 7, 1, 1}, Colour{90, 80, 70, 128});
        if (IMG_SavePNG(plank.get(), utf8_of(root() / "plank-bottom.png").c_str()) != 0) {
            // A constructor cannot use the ASSERT macros, which return from the function, so the
            // failure is only recorded.
            ADD_FAILURE() << IMG_GetError();
        }
    }
};

TEST(CursorPreview, TransparentPixelsShowOpaqueInTheirStoredColourAndTheCacheStaysUnchanged) {
    // Declared before the world, so the folder outlives it.
    const SeeThroughPlank assets;
    HarnessOptions options;
    options.assets = assets.root();
    WorldHarness world(options);
    SDL_Surface* cached = world.world->get_img("plank-bottom");
    // The test means something only if loading kept the colour stored under alpha 0.
    ASSERT_EQ(colour_at(cached, 0, 0), (Colour{10, 20, 30, 0}));
    // Copies whole rows by pitch, padding included, to match the byte comparison at the end.
    const std::vector<Uint8> before(
        static_cast<Uint8*>(cached->pixels),
        static_cast<Uint8*>(cached->pixels) + static_cast<std::ptrdiff_t>(cached->pitch) * cached->h);
    const Uint32 format = cached->format->format;
    // Drawing the preview opaque could be done by switching the blend mode, which must not be left
    // changed on the cached surface.
    SDL_BlendMode mode_before = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(cached, &mode_before);

    world.frame();
    // The second round shows that the first draw did not spoil what later draws start from.
    for (int round = 0; round < 2; ++round) {
        world.point_at(100, 100);
        fill(world.world->background.get(), Glimmet::sky);
        world.world->mouse_box.draw();
        for (int y = 96; y < 100; ++y) {
            for (int x = 96; x < 100; ++x) {
                EXPECT_EQ(world.background_pixel(x, y), (Colour{10, 20, 30, 255}));
            }
        }
        EXPECT_EQ(world.background_pixel(100, 96), (Colour{200, 120, 40, 255}));
        // Lands on (118, 125), within the square enlarged from item pixel (5, 7). Blended at alpha
        // 128 it would be mixed with sky, but it must show its full colour.
        EXPECT_EQ(world.background_pixel(96 + 5 * 4 + 2, 96 + 7 * 4 + 1), (Colour{90, 80, 70, 255}));
    }
    EXPECT_EQ(world.world->get_img("plank-bottom"), cached);
    EXPECT_EQ(cached->format->format, format);
    SDL_BlendMode mode_after = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(cached, &mode_after);
    EXPECT_EQ(mode_after, mode_before);
    EXPECT_EQ(std::memcmp(before.data(), cached->pixels, before.size()), 0);
}

}  // namespace
}  // namespace glimmet::testing
