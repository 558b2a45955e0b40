/*
 * Fills rectangles by writing the rows of a 32-bit surface directly, each rectangle first cut to
 * the target's clip rectangle. Both public functions check the surface before writing, so false
 * means that nothing was filled.
 */
#include "drawing/exact/refill_rects.h"

#include "drawing/exact/fast_path_use.h"
#include "drawing/surface_pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace glimmet {

namespace {

bool fillable(SDL_Surface* target) { return target->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(target); }

void fill_inside(SDL_Surface* target, const SDL_Rect& rect, Uint32 pixel) {
    SDL_Rect inside{};
    // Past this check there is at least one row and one column, which the fill of the first row
    // relies on.
    if (SDL_IntersectRect(&rect, &target->clip_rect, &inside) == SDL_FALSE) {
        return;
    }
    // One row filled, then copied down: the library's copy is vectorised where a plain fill loop may not be.
    Uint32* first = row_of(target, inside.y) + inside.x;
    std::fill_n(first, inside.w, pixel);
    const auto bytes = static_cast<std::size_t>(inside.w) * sizeof(Uint32);
    for (int y = inside.y + 1; y < inside.y + inside.h; ++y) {
        std::memcpy(row_of(target, y) + inside.x, first, bytes);
    }
}

}  // namespace

bool refill_rects(SDL_Surface* target, const std::vector<SDL_Rect>& rects, Uint32 pixel) {
    if (!fillable(target)) {
        return false;
    }
    for (const SDL_Rect& rect : rects) {
        fill_inside(target, rect, pixel);
    }
    // Counts calls, not rectangles: a list of ten adds one, and so does an empty list.
    ++fast_path_use().refills;
    return true;
}

bool refill_rect(SDL_Surface* target, const SDL_Rect& rect, Uint32 pixel) {
    if (!fillable(target)) {
        return false;
    }
    fill_inside(target, rect, pixel);
    ++fast_path_use().refills;
    return true;
}

}  // namespace glimmet
