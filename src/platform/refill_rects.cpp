/*
 * Writes one pixel value straight into a surface's rows. Both entry points test the surface before
 * touching a pixel and return false if it does not qualify, leaving the caller to fill it another
 * way.
 */
#include "platform/refill_rects.h"

#include "platform/fast_path_use.h"
#include "platform/surface_pixels.h"

#include <algorithm>

namespace glimmet {

namespace {

// Each pixel is written as one Uint32 and no lock is taken, so other pixel sizes and surfaces that
// need locking are turned down.
bool fillable(SDL_Surface* target) { return target->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(target); }

void fill_inside(SDL_Surface* target, const SDL_Rect& rect, Uint32 pixel) {
    SDL_Rect inside{};
    // Clipping keeps the row writes within the surface; a rectangle wholly outside is skipped.
    if (SDL_IntersectRect(&rect, &target->clip_rect, &inside) == SDL_FALSE) {
        return;
    }
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        std::fill_n(row_of(target, y) + inside.x, inside.w, pixel);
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
    // Counts once per call, however many rectangles there were, even none.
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
