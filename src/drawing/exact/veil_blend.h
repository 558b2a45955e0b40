#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// What SDL gives for blending a pixel of (0, 0, 0, alpha), ARGB8888, onto each
// pixel of area of an RGB888 surface. False (nothing drawn) when this SDL's
// blend does not match the arithmetic here.
bool darken_like_sdl(SDL_Surface* target, SDL_Rect area, Uint8 alpha);

// Blits layer onto target at (0, 0), both the same size, where the layer is
// (0, 0, 0, alpha) everywhere outside the drawn rectangles: the drawn parts go
// through SDL, the rest is darkened directly.
bool blend_veiled_layer(SDL_Surface* layer, Uint8 alpha, const std::vector<SDL_Rect>& drawn, SDL_Surface* target);
// The same within one area of the target only.
bool blend_veiled_layer(SDL_Surface* layer, Uint8 alpha, const std::vector<SDL_Rect>& drawn, SDL_Surface* target,
                        const SDL_Rect& area);

}  // namespace glimmet
