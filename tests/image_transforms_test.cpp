/*
 * Tests the turning, scaling, mirroring and cropping of images against positions worked out
 * independently, by small tables or by a plain per-pixel formula. The sources are mostly numbered
 * pictures, whose pixels tell where they came from, or clear pictures with a few chosen pixels
 * showing. Sizes are asserted before pixels are read, since the expected positions are only valid
 * inside a result of the right size. Several tests also compare the source before and after,
 * because the transforms must return a new image and leave their input alone. The small-picture
 * turn is held to the same results as the surface one.
 */
#include "drawing/image_transforms.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmet::testing {
namespace {

// Every pixel different, alpha included, so any misplaced pixel shows.
SurfaceHandle numbered_image(int width, int height) {
    SurfaceHandle image = make_alpha_surface(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The number is kept to a byte, so it starts again after 256 pixels: in an image 37
            // wide, pixel (34, 6) is number 256 and gets 0. The fixed 7 in the colour keeps every
            // pixel's value from being 0, which stands for outside the source further down.
            const auto n = static_cast<Uint8>(y * width + x);
            fill_rect(image.get(), SDL_Rect{x, y, 1, 1},
                      Colour{n, static_cast<Uint8>(200 - n), 7, static_cast<Uint8>(100 + n)});
        }
    }
    return image;
}

// One row of the table of exact turns: the angle, the size of the result, and a function from
// source to target position. It is a plain function pointer, so the lambdas given for it cannot
// capture anything.
struct Turn {
    double degrees;
    int width;
    int height;
    // Where source pixel (x, y) of a w x h image lands.
    SDL_Point (*lands)(int x, int y, int w, int h);
};

TEST(ImageTransforms, QuarterAndHalfTurnsMovePixelsExactly) {
    // Positive angles turn counter-clockwise. At 90 degrees the 3 x 2 source becomes 2 x 3 and its
    // top right pixel (2, 0) lands at (0, 3 - 1 - 2) = (0, 0). 270 must equal -90, and 360 must
    // equal 0.
    const Turn turns[] = {
        {90, 2, 3,
         [](int x, int y, int w, int) {
             return SDL_Point{y, w - 1 - x};
         }},
        {180, 3, 2,
         [](int x, int y, int w, int h) {
             return SDL_Point{w - 1 - x, h - 1 - y};
         }},
        {-90, 2, 3,
         [](int x, int y, int, int h) {
             return SDL_Point{h - 1 - y, x};
         }},
        {270, 2, 3,
         [](int x, int y, int, int h) {
             return SDL_Point{h - 1 - y, x};
         }},
        {0, 3, 2,
         [](int x, int y, int, int) {
             return SDL_Point{x, y};
         }},
        {360, 3, 2,
         [](int x, int y, int, int) {
             return SDL_Point{x, y};
         }},
    };
    const SurfaceHandle source = numbered_image(3, 2);
    // Kept so that the last check can show that none of the turns wrote to the source.
    const std::vector<Uint32> before = pixels_of(source.get());
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.degrees);
        const SurfaceHandle turned = rotate_degrees(source.get(), turn.degrees);
        // Fatal, because the positions from lands would fall outside a result of another size.
        ASSERT_EQ(turned->w, turn.width);
        ASSERT_EQ(turned->h, turn.height);
        for (int y = 0; y < source->h; ++y) {
            for (int x = 0; x < source->w; ++x) {
                const SDL_Point to = turn.lands(x, y, source->w, source->h);
                EXPECT_EQ(pixel_at(turned.get(), to.x, to.y), pixel_at(source.get(), x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(pixels_of(source.get()), before);
}

TEST(ImageTransforms, OddAnglesEnlargeToTheBoundingBoxWithTransparentCorners) {
    // A source size and angle, with the size of the upright box that must hold the turned picture.
    struct Box {
        int width;
        int height;
        double degrees;
        int box_width;
        int box_height;
    };
    // 64 * (cos 45 + sin 45) = 90.5; 10 cos 30 + 20 sin 30 = 18.66, 10 sin 30 + 20 cos 30 = 22.32.
    const Box boxes[] = {{64, 64, 45, 91, 91}, {64, 64, -45, 91, 91}, {10, 20, 30, 19, 23}, {4, 4, 7, 5, 5}};
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.degrees);
        SurfaceHandle source = make_alpha_surface(box.width, box.height);
        fill(source.get(), Colour{90, 160, 30});
        const SurfaceHandle turned = rotate_degrees(source.get(), box.degrees);
        EXPECT_EQ(turned->w, box.box_width);
        EXPECT_EQ(turned->h, box.box_height);
        // rotated_size must agree with the real turn, so that a caller can learn the size without
        // making the image.
        const SDL_Point size = rotated_size(box.width, box.height, box.degrees);
        EXPECT_EQ(size.x, box.box_width);
        EXPECT_EQ(size.y, box.box_height);
        EXPECT_EQ(turned->format->format, source->format->format);
        // Even the slightest turn here clears the corners: for 4 x 4 at 7 degrees the corner's
        // centre is (-2, -2) from the middle, which turns back to a source y of -0.23, above the
        // first row.
        EXPECT_EQ(colour_at(turned.get(), 0, 0).a, 0);
        EXPECT_EQ(colour_at(turned.get(), turned->w - 1, 0).a, 0);
        EXPECT_EQ(colour_at(turned.get(), 0, turned->h - 1).a, 0);
        EXPECT_EQ(colour_at(turned.get(), turned->w - 1, turned->h - 1).a, 0);
        // The middle must keep the exact colour at full alpha, so no blending with the clear
        // surroundings is allowed.
        EXPECT_EQ(colour_at(turned.get(), turned->w / 2, turned->h / 2), (Colour{90, 160, 30, 255}));
    }
}

TEST(ImageTransforms, CounterClockwiseTurnLiftsTheRightEdge) {
    // A 9 x 9 picture marked only in its right-middle pixel: a small positive turn
    // moves that mark up (y decreases on screen).
    SurfaceHandle source = make_alpha_surface(9, 9);
    // Cleared to alpha 0, so any pixel with alpha in the result comes from the mark.
    fill(source.get(), Colour{0, 0, 0, 0});
    fill_rect(source.get(), SDL_Rect{8, 4, 1, 1}, Colour{255, 0, 0});
    const SurfaceHandle turned = rotate_degrees(source.get(), 30);
    // Both counters go up once per marked pixel, not once per row.
    int marked_rows_above_centre = 0;
    int marked_rows_below_centre = 0;
    for (int y = 0; y < turned->h; ++y) {
        for (int x = 0; x < turned->w; ++x) {
            // 2y + 1 < h says that the pixel's centre, y + 0.5, is above the middle. The turned
            // picture is 13 high (9 x 1.366 = 12.3), so rows 0 to 5 count as above and the middle
            // row 6 as below.
            if (colour_at(turned.get(), x, y).a != 0) {
                (2 * y + 1 < turned->h ? marked_rows_above_centre : marked_rows_below_centre)++;
            }
        }
    }
    EXPECT_GT(marked_rows_above_centre, 0);
    EXPECT_EQ(marked_rows_below_centre, 0);
}

TEST(ImageTransforms, NearestScalingRepeatsPixelsAndMirroringSwapsColumns) {
    const SurfaceHandle source = numbered_image(3, 2);
    const std::vector<Uint32> before = pixels_of(source.get());
    // Three columns become six and two rows become six, so each source pixel turns into a block 2
    // wide and 3 high. That is why the source is read at (x / 2, y / 3).
    const SurfaceHandle scaled = scale_nearest(source.get(), 6, 6);
    ASSERT_EQ(scaled->w, 6);
    ASSERT_EQ(scaled->h, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(pixel_at(scaled.get(), x, y), pixel_at(source.get(), x / 2, y / 3)) << x << "," << y;
        }
    }
    // All pixels of a block are equal, so shrinking gives the source back whichever of them it
    // samples.
    const SurfaceHandle shrunk = scale_nearest(scaled.get(), 3, 2);
    EXPECT_EQ(pixels_of(shrunk.get()), before);

    const SurfaceHandle mirrored = mirror_left_right(source.get());
    ASSERT_EQ(mirrored->w, 3);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Columns 0 and 2 change places and column 1 stays.
            EXPECT_EQ(pixel_at(mirrored.get(), x, y), pixel_at(source.get(), 2 - x, y));
        }
    }
    EXPECT_EQ(pixels_of(source.get()), before);
}

TEST(ImageTransforms, RefuseImagesWithoutThirtyTwoBitPixels) {
    // These formats use 24, 16 and 8 bits a pixel.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_INDEX8}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        const SurfaceHandle image{SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 0, format)};
        ASSERT_TRUE(image);
        EXPECT_THROW(scale_nearest(image.get(), 8, 6), std::invalid_argument);
        EXPECT_THROW(mirror_left_right(image.get()), std::invalid_argument);
        EXPECT_THROW(rotate_degrees(image.get(), 30), std::invalid_argument);
        SmallPicture kept;
        // copy_of reports an unsuitable image by returning false, where the three transforms
        // throw.
        EXPECT_FALSE(SmallPicture::copy_of(image.get(), kept));
    }
}

// Each turned pixel is the source pixel under its centre, found with the plain
// per-pixel formula; checked on many fractional angles and a few sizes, for
// images and for small pictures.
TEST(ImageTransforms, TurnedPixelsAreTheSourcePixelsUnderTheirCentres) {
    const SDL_Point sizes[] = {{4, 4}, {5, 3}, {1, 7}, {6, 6}, {37, 64}};  // 6 x 6 fits only upright
    std::vector<double> angles;
    // The uneven step goes past a full turn in both directions and gives about 1100 angles, few of
    // them whole.
    for (double degrees = -400; degrees < 400; degrees += 0.731) {
        angles.push_back(degrees);
    }
    for (int degrees = -360; degrees <= 360; degrees += 15) {
        angles.push_back(degrees);  // whole angles put pixel centres on source edges
    }
    for (const SDL_Point size : sizes) {
        const SurfaceHandle source = numbered_image(size.x, size.y);
        SmallPicture small_source;
        const bool small = SmallPicture::copy_of(source.get(), small_source);
        // Whether a copy succeeds depends on the pixel count alone: 37 x 64 is 2368 pixels and
        // must be refused.
        EXPECT_EQ(small, size.x * size.y <= SmallPicture::most_pixels);
        // Declared outside the loop on purpose: a refused turn is compared with what the last
        // successful one left here.
        SmallPicture small_turned;
        int small_turns = 0;
        for (const double degrees : angles) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " at " + std::to_string(degrees));
            const SurfaceHandle turned = rotate_degrees(source.get(), degrees);
            const SDL_Point box = rotated_size(size.x, size.y, degrees);
            ASSERT_EQ(std::make_pair(turned->w, turned->h), std::make_pair(box.x, box.y));
            // The formula goes backwards, from each target pixel to the source, so every target
            // pixel gets exactly one answer and no gaps appear.
            const double radians = degrees * std::numbers::pi / 180.0;
            const double c = std::cos(radians);
            const double s = std::sin(radians);
            int wrong = 0;
            for (int y = 0; y < turned->h; ++y) {
                const double v = y + 0.5 - turned->h / 2.0;
                for (int x = 0; x < turned->w; ++x) {
                    const double u = x + 0.5 - turned->w / 2.0;
                    // The offset from the middle of the box is turned back and then measured from
                    // the source's corner. At 90 degrees with a 3 x 2 source, target (0, 0) has u
                    // = -0.5 and v = -1, which gives (2.5, 0.5) and so source pixel (2, 0). floor
                    // matters left of and above the source, where a plain cast would turn -0.3
                    // into 0 and count it as inside. On an exact edge rounding decides, so even
                    // reordering the terms can change the result.
                    const auto sx = static_cast<int>(std::floor(u * c - v * s + source->w / 2.0));
                    const auto sy = static_cast<int>(std::floor(u * s + v * c + source->h / 2.0));
                    const bool inside = sx >= 0 && sx < source->w && sy >= 0 && sy < source->h;
                    // A target pixel whose centre falls outside the source must be 0, fully clear.
                    // Errors are counted, so that a wrong turn gives one failure per angle and not
                    // one per pixel.
                    wrong += pixel_at(turned.get(), x, y) != (inside ? pixel_at(source.get(), sx, sy) : 0U) ? 1 : 0;
                }
            }
            ASSERT_EQ(wrong, 0);
            if (!small) {
                continue;
            }
            // A small turn gives the image's pixels, or refuses and leaves the last turn as it was.
            const SmallPicture before = small_turned;
            // The turned box decides, not the source: 6 x 6 takes 36 pixels upright but 8 x 8 = 64
            // at 15 degrees.
            const bool fits = box.x * box.y <= SmallPicture::most_pixels;
            ASSERT_EQ(rotate_degrees_into(small_source, degrees, small_turned), fits);
            if (!fits) {
                EXPECT_TRUE(small_turned == before);
                continue;
            }
            ++small_turns;
            ASSERT_EQ(std::make_pair(small_turned.w, small_turned.h), std::make_pair(box.x, box.y));
            const std::vector<Uint32> image = pixels_of(turned.get());
            // The comparison ends with the image's last pixel, so whatever the small picture holds
            // beyond w * h is not looked at.
            ASSERT_TRUE(std::equal(image.begin(), image.end(), small_turned.pixels.begin()));
        }
        // Shows that the small-picture checks above really ran for each size that fits, and for no
        // other.
        EXPECT_EQ(small_turns > 0, small);
    }
}

SurfaceHandle transparent_with(int width, int height, const std::vector<SDL_Point>& shown) {
    SurfaceHandle image = make_alpha_surface(width, height);
    // The clear pixels still carry a colour, so a search for content that tested the whole pixel
    // value instead of alpha would find the full image.
    fill(image.get(), Colour{9, 9, 9, 0});
    // The first point listed gets alpha 1, the faintest that still shows, and the later ones get
    // 255.
    Uint8 alpha = 1;
    for (const SDL_Point at : shown) {
        fill_rect(image.get(), SDL_Rect{at.x, at.y, 1, 1}, Colour{200, 100, 50, alpha});
        alpha = 255;
    }
    return image;
}

TEST(ImageTransforms, ContentIsTheSmallestRectangleOfPixelsThatShow) {
    struct Case {
        const char* name;
        std::vector<SDL_Point> shown;
        SDL_Rect content;
    };
    // The width and height count both end pixels: "spread" reaches from x 1 to 4 and y 1 to 3,
    // which is 4 x 3 from (1, 1). With nothing shown the rectangle is all zeros.
    const Case cases[] = {
        {"none", {}, {0, 0, 0, 0}},
        {"one faint pixel", {{3, 2}}, {3, 2, 1, 1}},
        {"corners", {{0, 0}, {6, 4}}, {0, 0, 7, 5}},
        {"a column", {{5, 1}, {5, 3}}, {5, 1, 1, 3}},
        {"spread", {{1, 3}, {4, 1}, {2, 2}}, {1, 1, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SurfaceHandle image = transparent_with(7, 5, c.shown);
        const SDL_Rect content = content_rect(image.get());
        EXPECT_TRUE(SDL_RectEquals(&content, &c.content) == SDL_TRUE)
            << content.x << "," << content.y << " " << content.w << "x" << content.h;
        // In the first case this crops to nothing, and the result must be a 0 x 0 surface rather
        // than an error.
        const SurfaceHandle part = crop(image.get(), content);
        ASSERT_EQ(part->w, content.w);
        ASSERT_EQ(part->h, content.h);
        for (int y = 0; y < content.h; ++y) {
            for (int x = 0; x < content.w; ++x) {
                EXPECT_EQ(pixel_at(part.get(), x, y), pixel_at(image.get(), content.x + x, content.y + y));
            }
        }
    }
    // Every pixel starts with alpha 0, and to_opaque must make them all show, so the content
    // becomes the whole picture.
    const SurfaceHandle opaque = to_opaque(transparent_with(7, 5, {}).get());
    const SDL_Rect all = content_rect(opaque.get());
    EXPECT_TRUE(SDL_RectEquals(&all, std::array{SDL_Rect{0, 0, 7, 5}}.data()) == SDL_TRUE);
}

// The bound holds every turned pixel that comes from the part; for a filled
// part it overshoots the exact place by at most a pixel a side.
TEST(ImageTransforms, PartBoundHoldsWhereThePartLands) {
    struct Picture {
        SurfaceHandle image;
        // Decides whether the tightness checks apply. A picture with clear pixels inside its
        // content can turn into something much smaller than its bound.
        bool filled;  // every pixel of the content shows
    };
    std::vector<Picture> pictures;
    for (const int scale : {42, 61, 86}) {
        for (const char* name : {"1.png", "2.png", "3.png"}) {
            const SurfaceHandle tree = load_image(source_assets() / "oak_trees" / name);
            pictures.push_back({scale_nearest(tree.get(), scale, scale), false});
        }
    }
    // A part away from the edges, the whole picture, and a single pixel.
    for (const SDL_Rect filled : {SDL_Rect{2, 1, 8, 6}, SDL_Rect{0, 0, 13, 9}, SDL_Rect{6, 4, 1, 1}}) {
        SurfaceHandle image = transparent_with(13, 9, {});
        fill_rect(image.get(), filled, Colour{1, 2, 3, 255});
        pictures.push_back({std::move(image), true});
    }
    std::vector<double> angles;
    for (int degrees = -10; degrees <= 10; ++degrees) {
        angles.push_back(degrees);
    }
    for (double degrees = -360; degrees < 360; degrees += 13.7) {
        angles.push_back(degrees);
    }
    // Quarter turns put pixel centres onto the part's edges, give or take rounding.
    for (const double degrees : {90.0, 180.0, 270.0, -90.0, -180.0, 450.0}) {
        angles.push_back(degrees);
    }
    for (const Picture& picture : pictures) {
        const SDL_Rect part = content_rect(picture.image.get());
        for (const double degrees : angles) {
            SCOPED_TRACE(std::to_string(picture.image->w) + " px at " + std::to_string(degrees));
            const SurfaceHandle turned = rotate_degrees(picture.image.get(), degrees);
            const SDL_Rect exact = content_rect(turned.get());
            const SDL_Rect bound = rotated_part_bound(picture.image->w, picture.image->h, part, degrees);
            SDL_Rect both{};
            // The union equals the bound only if the exact content lies inside it. An empty
            // content adds nothing to the union, so it passes as well.
            SDL_UnionRect(&exact, &bound, &both);
            ASSERT_TRUE(SDL_RectEquals(&both, &bound) == SDL_TRUE);
            // A single pixel turned by an odd angle can fall between the target centres and
            // vanish, which leaves no exact place to measure from.
            if (picture.filled && exact.w > 0) {
                EXPECT_LE(exact.x - bound.x, 1);
                EXPECT_LE(exact.y - bound.y, 1);
                // The far edges are x + w and y + h, so these two differences are the slack at the
                // right and the bottom.
                EXPECT_LE(bound.x + bound.w - exact.x - exact.w, 1);
                EXPECT_LE(bound.y + bound.h - exact.y - exact.h, 1);
            }
        }
    }
}

}  // namespace
}  // namespace glimmet::testing
