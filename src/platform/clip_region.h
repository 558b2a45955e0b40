#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// While a clip region lives, draw_at, fill_rect and fill on its surface touch
// only the parts inside its rectangles, which must not overlap. The rectangles
// are read at each draw, so the owner may add more while the region lives.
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

private:
    SDL_Surface* target_;
    const std::vector<SDL_Rect>* rects_;
};

}  // namespace glimmet
