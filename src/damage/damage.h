// Damage: where a surface changed, as rectangles, clip regions, tiles and the
// recorder that notes what drawing touched.
#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// Where a frame may differ from the one presented before it: a list of
// rectangles in frame pixels, or the whole frame when that is not known.
struct Damage {
    bool whole = true;
    std::vector<SDL_Rect> rects;

    static Damage whole_frame() { return {}; }
    static Damage none() { return {false, {}}; }

    void add(const SDL_Rect& rect) {
        if (!whole && rect.w > 0 && rect.h > 0) {
            rects.push_back(rect);
        }
    }
};

}  // namespace glimmet
