// A picture drawn again and again gives exactly SDL's blend of it: its opaque
// runs copied, its half-transparent band left to SDL.
#include "drawing/exact/blended_image.h"
#include "damage/clip_region.h"
#include "drawing/exact/fast_path_use.h"
#include "drawing/surface_pixels.h"
#include "drawing/surfaces.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace glimmet::testing {
namespace {

// Placed at 5,3 the 9 x 9 picture lies wholly inside, ending at column 13 and row 11, while placed
// at 15,10 only its first 5 columns and 4 rows land on the target.
constexpr int target_w = 20;
constexpr int target_h = 14;

// Rows 0-2 and 6-8 hold only opaque and clear pixels, in runs of every length;
// rows 3-5 hold half-transparent ones among them.
SurfaceHandle picture_with_a_band(std::mt19937& colours) {
    SurfaceHandle image = make_alpha_surface(9, 9);
    for (int y = 0; y < image->h; ++y) {
        Uint32* row = row_of(image.get(), y);
        for (int x = 0; x < image->w; ++x) {
            // A square leaves 0 or 1 when divided by 4, so row 0 alternates clear and opaque
            // pixels, while rows 1 and 2 are opaque from end to end.
            const bool opaque = (x * x + y) % 4 != 0;
            const bool band = y >= 3 && y <= 5 && x % 3 == 1;
            // The band is chosen first: at x = 1, y = 3 the sum is 4, which alone would give a
            // clear pixel, but the pixel becomes half-transparent.
            const Uint32 alpha = band ? 0x60000000U : (opaque ? 0xFF000000U : 0U);
            // Clear pixels get a random colour too, so copying one by mistake would change the
            // target.
            row[x] = (colours() & 0xFFFFFFU) | alpha;
        }
    }
    return image;
}

TEST(BlendedImage, DrawsWhatSdlsBlendDraws) {
    struct Case {
        const char* name;
        Uint32 format;
        SDL_Point at;
        SDL_Rect clip;
        std::vector<SDL_Rect> region;
    };
    const Case cases[] = {
        {"opaque target", SDL_PIXELFORMAT_RGB888, {5, 3}, {0, 0, target_w, target_h}, {}},
        {"alpha target", SDL_PIXELFORMAT_ARGB8888, {5, 3}, {0, 0, target_w, target_h}, {}},
        {"past the top left", SDL_PIXELFORMAT_RGB888, {-4, -5}, {0, 0, target_w, target_h}, {}},
        {"past the bottom right", SDL_PIXELFORMAT_RGB888, {15, 10}, {0, 0, target_w, target_h}, {}},
        {"clip rectangle", SDL_PIXELFORMAT_RGB888, {5, 3}, {7, 4, 3, 8}, {}},
        {"clip region",
         SDL_PIXELFORMAT_RGB888,
         {5, 3},
         {0, 0, target_w, target_h},
         {{0, 0, 8, 5}, {9, 5, 11, 2}, {6, 7, 3, 6}}},
        {"outside the target", SDL_PIXELFORMAT_RGB888, {30, 3}, {0, 0, target_w, target_h}, {}},
    };
    std::mt19937 colours(5);
    const SurfaceHandle banded = picture_with_a_band(colours);
    SurfaceHandle cutout = picture_with_a_band(colours);
    fill_rect(cutout.get(), {0, 3, 9, 3}, Colour{1, 2, 3, 0});  // no band at all
    SurfaceHandle modulated = picture_with_a_band(colours);
    SDL_SetSurfaceAlphaMod(modulated.get(), 200);  // SDL's to draw: a copy would ignore the modulation
    const SurfaceHandle* pictures[] = {&banded, &cutout, &modulated};
    for (const SurfaceHandle* picture : pictures) {
        // BlendedImage takes over the surface it is given, so it gets a duplicate and the picture
        // itself stays available for the reference blit.
        const BlendedImage blended(SurfaceHandle(SDL_ConvertSurface(picture->get(), (*picture)->format, 0)));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const SurfaceHandle fast{SDL_CreateRGBSurfaceWithFormat(0, target_w, target_h, 32, c.format)};
            auto* pixels = static_cast<Uint32*>(fast->pixels);
            for (int i = 0; i < target_w * target_h; ++i) {
                pixels[i] = static_cast<Uint32>(colours());
            }
            // The reference is copied after the noise is written and before anything is drawn, so
            // both targets start out equal.
            const SurfaceHandle plain{SDL_ConvertSurface(fast.get(), fast->format, 0)};
            SDL_SetClipRect(fast.get(), &c.clip);
            SDL_SetClipRect(plain.get(), &c.clip);
            const long copies_before = fast_path_use().cutouts;
            if (c.region.empty()) {
                blended.draw(fast.get(), c.at.x, c.at.y);
                // SDL writes the clipped rectangle back into this one, so it is built anew for
                // each blit.
                SDL_Rect to{c.at.x, c.at.y, 0, 0};
                SDL_BlitSurface(picture->get(), nullptr, plain.get(), &to);
            } else {
                {
                    // The inner block ends this region's life before the one on the other target
                    // is made.
                    const ClipRegion region(fast.get(), c.region);
                    blended.draw(fast.get(), c.at.x, c.at.y);
                }
                const ClipRegion region(plain.get(), c.region);
                draw_at(picture->get(), plain.get(), c.at.x, c.at.y);
            }
            EXPECT_EQ(pixels_of(fast.get()), pixels_of(plain.get()));
            const bool seen = c.at.x < target_w;
            // The counter runs on across draws, so only the difference counts. A visible draw adds
            // one, even when it is split over the three rectangles of a clip region; the modulated
            // picture and the place at x = 30 add none.
            EXPECT_EQ(fast_path_use().cutouts - copies_before, picture != &modulated && seen ? 1 : 0);
        }
    }
}

}  // namespace
}  // namespace glimmet::testing
