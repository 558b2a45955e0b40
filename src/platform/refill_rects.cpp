#include "platform/refill_rects.h"

#include "platform/fast_path_use.h"
#include "platform/surface_pixels.h"

#include <algorithm>

namespace glimmet {

bool refill_rects(SDL_Surface* target, const std::vector<SDL_Rect>& rects, Uint32 pixel) {
    if (target->format->BytesPerPixel != 4 || SDL_MUSTLOCK(target)) {
        return false;
    }
    for (const SDL_Rect& rect : rects) {
        SDL_Rect inside{};
        if (SDL_IntersectRect(&rect, &target->clip_rect, &inside) == SDL_FALSE) {
            continue;
        }
        for (int y = inside.y; y < inside.y + inside.h; ++y) {
            std::fill_n(row_of(target, y) + inside.x, inside.w, pixel);
        }
    }
    ++fast_path_use().refills;
    return true;
}

}  // namespace glimmet
