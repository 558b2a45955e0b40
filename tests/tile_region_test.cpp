// The damaged region comes out as rectangles that never overlap, cover every
// added rectangle and stay on the surface, so that a blend clipped to them
// touches each damaged pixel exactly once.
#include "damage/tile_region.h"
#include "damage/clip_region.h"
#include "drawing/surfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

namespace glimmet::testing {
namespace {

// How many of the region's rectangles hold each pixel of a width x height surface.
std::vector<int> coverage(const std::vector<SDL_Rect>& rects, int width, int height) {
    std::vector<int> count(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (const SDL_Rect& rect : rects) {
        for (int y = rect.y; y < rect.y + rect.h; ++y) {
            for (int x = rect.x; x < rect.x + rect.w; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) {
                    ADD_FAILURE() << "rectangle off the surface at " << x << ", " << y;
                    return count;
                }
                ++count[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            }
        }
    }
    return count;
}

TEST(TileRegion, RectanglesCoverEachAddedPixelOnce) {
    constexpr int width = 200;
    constexpr int height = 130;  // not a multiple of the tile
    std::mt19937 draws(4);
    TileRegion region(width, height);
    for (int round = 0; round < 3; ++round) {
        region.clear();
        std::vector<SDL_Rect> added;
        added.reserve(26);
        for (int i = 0; i < 25; ++i) {
            added.push_back({static_cast<int>(draws() % 260) - 30, static_cast<int>(draws() % 180) - 25,
                             static_cast<int>(draws() % 40) + 1, static_cast<int>(draws() % 40) + 1});
        }
        added.push_back({2147483000, 5, 100, 100});  // far off: nothing
        region.add(added);
        // Clip regions rely on this order.
        EXPECT_TRUE(std::ranges::is_sorted(region.rects(), {}, &SDL_Rect::y));
        const std::vector<int> count = coverage(region.rects(), width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int times = count[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
                ASSERT_LE(times, 1) << "overlap at " << x << ", " << y;
                for (const SDL_Rect& rect : added) {
                    const SDL_Point pixel{x, y};
                    if (SDL_PointInRect(&pixel, &rect) == SDL_TRUE) {
                        ASSERT_EQ(times, 1) << "added pixel " << x << ", " << y << " left out";
                    }
                }
            }
        }
    }
    region.clear();
    EXPECT_TRUE(region.empty());
    EXPECT_TRUE(region.rects().empty());
}

// Whole tiles across, only the rows covered down: a leaf a few pixels high costs
// a few rows; runs join across tiles and down the tiles' edges.
TEST(TileRegion, RectanglesKeepToTheRowsCovered) {
    struct Case {
        const char* name;
        std::vector<SDL_Rect> added;
        std::vector<SDL_Rect> expected;
    };
    const Case cases[] = {
        {"inside one tile", {{5, 20, 6, 6}}, {{0, 20, 16, 6}}},
        {"across a tile edge down", {{5, 10, 6, 12}}, {{0, 10, 16, 12}}},
        {"apart, by their tops", {{5, 20, 6, 6}, {40, 18, 6, 3}}, {{32, 18, 16, 3}, {0, 20, 16, 6}}},
        {"side by side: one run over both", {{5, 20, 6, 6}, {20, 24, 6, 6}}, {{0, 20, 32, 10}}},
        {"wider above than below", {{0, 0, 32, 32}, {0, 32, 16, 8}}, {{0, 0, 32, 32}, {0, 32, 16, 8}}},
        {"a gap below a tile's edge", {{0, 0, 16, 16}, {0, 20, 16, 4}}, {{0, 0, 16, 16}, {0, 20, 16, 4}}},
        {"a gap above a tile's edge", {{0, 10, 16, 2}, {0, 16, 16, 4}}, {{0, 10, 16, 2}, {0, 16, 16, 4}}},
        {"at the surface's corner", {{190, 120, 20, 20}}, {{176, 120, 24, 10}}},
    };
    TileRegion region(200, 130);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        region.clear();
        region.add(c.added);
        const std::vector<SDL_Rect> found = region.rects();
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_TRUE(SDL_RectEquals(&found[i], &c.expected[i]) == SDL_TRUE)
                << i << ": " << found[i].x << "," << found[i].y << " " << found[i].w << "x" << found[i].h;
        }
    }
}

// A blend clipped to a region gives the unclipped blend's pixels inside it and leaves the rest alone.
TEST(TileRegion, ClippedDrawingIsTheWholeDrawingInside) {
    SurfaceHandle picture = make_alpha_surface(70, 50);
    std::mt19937 draws(8);
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    for (int i = 0; i < picture->w * picture->h; ++i) {
        pixels[i] = static_cast<Uint32>(draws());
    }
    SurfaceHandle whole = make_opaque_surface(160, 120);
    fill(whole.get(), Colour{10, 200, 30});
    SurfaceHandle clipped = make_opaque_surface(160, 120);
    fill(clipped.get(), Colour{10, 200, 30});
    const std::vector<SDL_Rect> region{{0, 0, 48, 32}, {48, 0, 16, 16}, {48, 16, 32, 48}, {100, 100, 60, 20}};
    draw_at(picture.get(), whole.get(), 20, 10);
    fill_rect(whole.get(), {70, 40, 40, 70}, Colour{1, 2, 3});
    fill_rect(whole.get(), {40, 2, 20, 10}, Colour{4, 5, 6});  // the height of a part in two side by side
    {
        const ClipRegion clip(clipped.get(), region);
        draw_at(picture.get(), clipped.get(), 20, 10);
        fill_rect(clipped.get(), {70, 40, 40, 70}, Colour{1, 2, 3});
        fill_rect(clipped.get(), {40, 2, 20, 10}, Colour{4, 5, 6});
    }
    const std::vector<SDL_Rect> unordered{region[2], region[0]};
    EXPECT_THROW(ClipRegion(clipped.get(), unordered), std::invalid_argument);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            const SDL_Point pixel{x, y};
            const bool inside = std::any_of(region.begin(), region.end(),
                                            [&](const SDL_Rect& r) { return SDL_PointInRect(&pixel, &r) == SDL_TRUE; });
            const Uint32 expected = inside ? pixel_at(whole.get(), x, y) : SDL_MapRGB(clipped->format, 10, 200, 30);
            ASSERT_EQ(pixel_at(clipped.get(), x, y), expected) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace glimmet::testing
