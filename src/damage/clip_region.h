#pragma once

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace glimmet {

// While a clip region lives, draw_at, fill_rect and fill on its surface touch
// only the parts inside its rectangles, which must not overlap, must come in
// order of their top edges and must not change while it lives.
class ClipRegion {
public:
    ClipRegion(SDL_Surface* target, const std::vector<SDL_Rect>& rects);
    ~ClipRegion();
    ClipRegion(const ClipRegion&) = delete;
    ClipRegion& operator=(const ClipRegion&) = delete;
    ClipRegion(ClipRegion&&) = delete;
    ClipRegion& operator=(ClipRegion&&) = delete;

    // The region that limits drawing on target, or nullptr when none does.
    static const ClipRegion* on(SDL_Surface* target);

    [[nodiscard]] const std::vector<SDL_Rect>& rects() const { return *rects_; }

    // Calls visit with the part of rect inside each rectangle that meets it, in order.
    template <typename Visit>
    void for_each_part(const SDL_Rect& rect, Visit visit) const {
        // Up to the first rectangle whose lowest edge so far lies below rect's top, none reaches it.
        const auto first = std::partition_point(lowest_bottom_.begin(), lowest_bottom_.end(),
                                                [&rect](long long bottom) { return bottom <= rect.y; });
        auto part = rects_->begin() + (first - lowest_bottom_.begin());
        // From one that starts below rect on, none meets it.
        for (; part != rects_->end() && part->y < static_cast<long long>(rect.y) + rect.h; ++part) {
            SDL_Rect shared{};
            if (intersect(rect, *part, shared)) {
                visit(shared);
                // The rectangles do not overlap: once one holds all of rect, no other meets it.
                if (shared.w == rect.w && shared.h == rect.h) {
                    return;
                }
            }
        }
    }

    // Calls visit with each part of rect that a draw on target may touch: inside
    // its clip rectangle and, while one lives, inside its clip region. False when
    // rect lies wholly outside the clip rectangle.
    template <typename Visit>
    static bool for_each_drawn_part(SDL_Surface* target, const SDL_Rect& rect, Visit visit) {
        SDL_Rect inside{};
        if (!intersect(rect, target->clip_rect, inside)) {
            return false;
        }
        const ClipRegion* region = on(target);
        if (region == nullptr) {
            visit(inside);
        } else {
            region->for_each_part(inside, visit);
        }
        return true;
    }

    // SDL_IntersectRect without the call: a draw meets many rectangles of a region.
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

private:
    SDL_Surface* target_;
    const std::vector<SDL_Rect>* rects_;
    std::vector<long long> lowest_bottom_;  // the lowest bottom edge of the rectangles up to each
};

}  // namespace glimmet
