#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// How an SDL rounds a colour channel d under a black veil of alpha a: SDL 2
// takes d * (255 - a) >> 8, SDL 3 (under sdl2-compat) d * (255 - a) / 255 to
// the nearest. Unknown: neither, and the veil is left to SDL.
enum class VeilRounding { unknown, shift, division };

// Darkens count pixels of an RGB888 row as a black veil of alpha blends onto
// them with that rounding (shift or division).
void darken_row(Uint32* pixels, int count, Uint8 alpha, VeilRounding rounding);

// What SDL gives for blending a pixel of (0, 0, 0, alpha), ARGB8888, onto each
// pixel of area of an RGB888 surface. False (nothing drawn) when this SDL's
// blend matches no rounding here, colour for colour (the unused byte is not shown).
bool darken_like_sdl(SDL_Surface* target, SDL_Rect area, Uint8 alpha);

// Blits layer onto target at (0, 0), both the same size, where the layer is
// (0, 0, 0, alpha) everywhere outside the drawn rectangles: the drawn parts go
// through SDL, the rest is darkened directly.
bool blend_veiled_layer(SDL_Surface* layer, Uint8 alpha, const std::vector<SDL_Rect>& drawn, SDL_Surface* target);
// The same within one area of the target only.
bool blend_veiled_layer(SDL_Surface* layer, Uint8 alpha, const std::vector<SDL_Rect>& drawn, SDL_Surface* target,
                        const SDL_Rect& area);

}  // namespace glimmet
