#include "platform/refill_rects.h"

#include "platform/fast_path_use.h"
#include "platform/surface_pixels.h"

namespace glimmet {

namespace {

bool fillable(SDL_Surface* target) { return target->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(target); }

// Eight pixels a step, which the compiler stores as vectors; a plain loop stays one store a pixel.
void fill_row(Uint32* row, int count, Uint32 pixel) {
    constexpr int step = 8;
    int i = 0;
    for (; i + step <= count; i += step) {
        for (int k = 0; k < step; ++k) {
            row[i + k] = pixel;
        }
    }
    for (; i < count; ++i) {
        row[i] = pixel;
    }
}

void fill_inside(SDL_Surface* target, const SDL_Rect& rect, Uint32 pixel) {
    SDL_Rect inside{};
    if (SDL_IntersectRect(&rect, &target->clip_rect, &inside) == SDL_FALSE) {
        return;
    }
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        fill_row(row_of(target, y) + inside.x, inside.w, pixel);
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
