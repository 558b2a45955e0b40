#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// Fills the rectangles of a 32-bit surface with one pixel value; SDL's own fill
// streams past the cache, which is slow for many small rectangles.
bool refill_rects(SDL_Surface* target, const std::vector<SDL_Rect>& rects, Uint32 pixel);
bool refill_rect(SDL_Surface* target, const SDL_Rect& rect, Uint32 pixel);

}  // namespace glimmet
