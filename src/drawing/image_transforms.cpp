/*
 * Builds new 32-bit images by copying pixels unchanged, never mixing them, and works out where
 * rotated pixels land. Transforms that return a surface get it from one helper, which checks the
 * pixel size and carries over format and blend mode, and then fill it row by row. Rotation turns
 * the angle into a cosine and sine, sizes the bounding box from them, and looks up for each target
 * pixel the source pixel under its centre. The size and part-bound queries share that cosine, sine
 * and box, so their answers fit the image that rotation makes.
 */
#include "drawing/image_transforms.h"

#include "drawing/surface_pixels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmet {

namespace {

// The transforms copy whole 32-bit pixels; any other format would be read wrongly.
void require_32_bit_pixels(const SDL_Surface* source) {
    if (source->format->BytesPerPixel != 4) {
        throw std::invalid_argument("image transforms take 32-bit pixels, not " +
                                    std::string(SDL_GetPixelFormatName(source->format->format)));
    }
}

SurfaceHandle blank_like(SDL_Surface* source, int width, int height) {
    require_32_bit_pixels(source);
    SurfaceHandle image{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format)};
    if (!image) {
        fail("cannot create a transformed image", SDL_GetError());
    }
    SDL_SetSurfaceBlendMode(image.get(), blend_mode(source));
    return image;
}

// Bounding-box sides come out as e.g. 64.0000000001 from cos/sin; such noise must not add a pixel.
int box_side(double exact) { return static_cast<int>(std::ceil(exact - 1e-6)); }

}  // namespace

SurfaceHandle scale_nearest(SDL_Surface* source, int width, int height) {
    // Negative sizes become 0, and the loops then do not run, so neither division below can meet a
    // zero divisor.
    SurfaceHandle image = blank_like(source, std::max(width, 0), std::max(height, 0));
    for (int y = 0; y < height; ++y) {
        const Uint32* from = row_of(source, static_cast<int>(static_cast<long long>(y) * source->h / height));
        Uint32* to = row_of(image.get(), y);
        for (int x = 0; x < width; ++x) {
            // Rounds down, so 3 source pixels stretched to 6 are taken as 0, 0, 1, 1, 2, 2. The
            // product is made in long long, as it could overflow an int.
            to[x] = from[static_cast<long long>(x) * source->w / width];
        }
    }
    return image;
}

SurfaceHandle mirror_left_right(SDL_Surface* source) {
    SurfaceHandle image = blank_like(source, source->w, source->h);
    for (int y = 0; y < source->h; ++y) {
        const Uint32* from = row_of(source, y);
        Uint32* to = row_of(image.get(), y);
        for (int x = 0; x < source->w; ++x) {
            to[x] = from[source->w - 1 - x];
        }
    }
    return image;
}

namespace {

struct Turn {
    double c;
    double s;
};

Turn turn_of(double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

// Absolute values keep negative cosines and sines from shrinking the box. At 90 degrees a 64 x 32
// image gives 32 and 64 plus tiny cosine noise, which box_side removes.
SDL_Point turned_size(int width, int height, Turn turn) {
    const double c = std::abs(turn.c);
    const double s = std::abs(turn.s);
    return {box_side(width * c + height * s), box_side(width * s + height * c)};
}

// std::floor for values well inside int's range, without a libm call per pixel.
int floor_to_int(double value) {
    // The cast rounds toward zero, so negative fractions need a step down: -0.3 becomes 0, and 0 >
    // -0.3 takes off 1 to give -1. Without it a pixel just left of the source would read column 0.
    const auto truncated = static_cast<int>(value);
    return truncated - static_cast<int>(static_cast<double>(truncated) > value);
}

// Goes through the target, not the source, so no target pixel is left unset. For a 2 x 1 source
// turned by 90 degrees the image is 1 x 2; its top pixel has u = 0 and v = -0.5, which gives sx =
// floor(0.5 + 1) = 1 and sy = 0, so the right-hand source pixel ends on top.
void rotate_pixels(Rows<const Uint32> source, Turn turn, Rows<Uint32> image) {
    const double c = turn.c;
    const double s = turn.s;
    const double source_cx = source.w / 2.0;
    const double source_cy = source.h / 2.0;
    const double target_cx = image.w / 2.0;
    const double target_cy = image.h / 2.0;
    // The column products are the same in every row; each is computed once, as the same double.
    thread_local std::vector<double> column_c;
    thread_local std::vector<double> column_s;
    const auto width = static_cast<std::size_t>(image.w);
    // The buffers outlive the call to save allocations; the loop below overwrites every entry in
    // use, so old values do not matter.
    column_c.resize(width);
    column_s.resize(width);
    for (std::size_t x = 0; x < width; ++x) {
        const double u = static_cast<double>(x) + 0.5 - target_cx;
        column_c[x] = u * c;
        column_s[x] = u * s;
    }
    const auto source_w = static_cast<unsigned>(source.w);
    const auto source_h = static_cast<unsigned>(source.h);
    for (int y = 0; y < image.h; ++y) {
        Uint32* to = image.row(y);
        const double v = y + 0.5 - target_cy;
        const double row_s = v * s;
        const double row_c = v * c;
        for (std::size_t x = 0; x < width; ++x) {
            // Inverse of a counter-clockwise turn on a y-down screen.
            const auto sx = static_cast<unsigned>(floor_to_int(column_c[x] - row_s + source_cx));
            const auto sy = static_cast<unsigned>(floor_to_int(column_s[x] + row_c + source_cy));
            // A negative coordinate turns into a huge unsigned value, so one comparison per axis
            // rejects both sides.
            to[x] = sx < source_w && sy < source_h ? source.row(static_cast<int>(sy))[sx] : 0U;
        }
    }
}

}  // namespace

SDL_Point rotated_size(int width, int height, double degrees) { return turned_size(width, height, turn_of(degrees)); }

SDL_Rect rotated_part_bound(int width, int height, const SDL_Rect& part, double degrees) {
    const Turn turn = turn_of(degrees);
    const SDL_Point size = turned_size(width, height, turn);
    // A target pixel shows the source pixel under its centre turned back, so the part's
    // corners turned forward about the centres bound the centres that show it.
    double left = size.x;
    double right = -1;
    double top = size.y;
    double bottom = -1;
    for (const int corner_x : {part.x, part.x + part.w}) {
        for (const int corner_y : {part.y, part.y + part.h}) {
            const double px = corner_x - width / 2.0;
            const double py = corner_y - height / 2.0;
            const double u = px * turn.c + py * turn.s + size.x / 2.0 - 0.5;
            const double v = -px * turn.s + py * turn.c + size.y / 2.0 - 0.5;
            left = std::min(left, u);
            right = std::max(right, u);
            top = std::min(top, v);
            bottom = std::max(bottom, v);
        }
    }
    // The pixels whose centres lie between the turned corners; the tolerance keeps
    // centres that the per-pixel arithmetic rounds onto the part's edge.
    constexpr double tolerance = 1e-6;
    // With no turn, the part {0, 0, 2, 2} of a 4 x 4 image has corners at -0.5 and 1.5 on each
    // axis, so x0 = 0, x1 = 2 and the width is 2.
    const int x0 = std::max(0, static_cast<int>(std::ceil(left - tolerance)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(top - tolerance)));
    const int x1 = std::min(size.x, static_cast<int>(std::floor(right + tolerance)) + 1);
    const int y1 = std::min(size.y, static_cast<int>(std::floor(bottom + tolerance)) + 1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect content_rect(SDL_Surface* image) {
    require_32_bit_pixels(image);
    const Uint32 alpha = image->format->Amask;
    if (alpha == 0) {
        return {0, 0, image->w, image->h};
    }
    // Starts inverted, so the first pixel with alpha sets every side, and right stays -1 if there
    // is none.
    int left = image->w;
    int right = -1;
    int top = image->h;
    int bottom = -1;
    for (int y = 0; y < image->h; ++y) {
        const Uint32* row = row_of(image, y);
        for (int x = 0; x < image->w; ++x) {
            if ((row[x] & alpha) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    if (right < 0) {
        return {0, 0, 0, 0};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

SurfaceHandle crop(SDL_Surface* image, const SDL_Rect& rect) {
    SurfaceHandle part = blank_like(image, rect.w, rect.h);
    for (int y = 0; y < rect.h; ++y) {
        const Uint32* from = row_of(image, rect.y + y) + rect.x;
        std::copy(from, from + rect.w, row_of(part.get(), y));
    }
    return part;
}

SurfaceHandle rotate_degrees(SDL_Surface* source, double degrees) {
    const Turn turn = turn_of(degrees);
    const SDL_Point size = turned_size(source->w, source->h, turn);
    SurfaceHandle image = blank_like(source, size.x, size.y);
    rotate_pixels(rows_of(static_cast<const SDL_Surface*>(source)), turn, rows_of(image.get()));
    return image;
}

bool rotate_degrees_into(const SmallPicture& source, double degrees, SmallPicture& into) {
    const Turn turn = turn_of(degrees);
    const SDL_Point size = turned_size(source.w, source.h, turn);
    if (!SmallPicture::fits(size.x, size.y)) {
        return false;
    }
    // The size is set before source's rows are taken, and pixels are written while source is being
    // read, so the two must be different pictures.
    into.w = size.x;
    into.h = size.y;
    rotate_pixels(rows_of(source), turn, rows_of(into));
    return true;
}

}  // namespace glimmet
