#pragma once

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace glimmet {

// While a clip region lives, draw_at, fill_rect and fill on its surface touch
// only the parts inside its rectangles, which must not overlap and come in
// order of their top edges. The rectangles are read at each draw, so the owner
// may add more below while the region lives.
class ClipRegion {
public:
    ClipRegion(SDL_Surface* target, const std::vector<SDL_Rect>& rects);
    ~ClipRegion();
    ClipRegion(const ClipRegion&) = delete;
    ClipRegion& operator=(const ClipRegion&) = delete;
    ClipRegion(ClipRegion&&) = delete;
    ClipRegion& operator=(ClipRegion&&) = delete;

    // The rectangles that limit drawing on target, or nullptr when nothing does.
    static const std::vector<SDL_Rect>* on(SDL_Surface* target);

    // SDL_IntersectRect without the call: a draw meets every rectangle of the region.
    static bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
        const long long left = std::max(a.x, b.x);
        const long long top = std::max(a.y, b.y);
        const long long right = std::min(static_cast<long long>(a.x) + a.w, static_cast<long long>(b.x) + b.w);
        const long long bottom = std::min(static_cast<long long>(a.y) + a.h, static_cast<long long>(b.y) + b.h);
        if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || right <= left || bottom <= top) {
            return false;
        }
        out = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top)};
        return true;
    }

    // Rectangles come in order of their top edges: from one that starts below the draw on, none meets it.
    static bool below(const SDL_Rect& part, const SDL_Rect& drawn) {
        return part.y >= static_cast<long long>(drawn.y) + drawn.h;
    }

private:
    SDL_Surface* target_;
    const std::vector<SDL_Rect>* rects_;
};

}  // namespace glimmet
