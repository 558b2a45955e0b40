#pragma once

#include <SDL.h>

namespace glimmet {

// Whether SDL copies image onto target byte for byte: same format, no blending,
// no colour key or modulation.
bool copies_bytes(SDL_Surface* image, SDL_Surface* target);

// Copies the from rectangle of source to target at `to`, both inside their
// surfaces, when SDL would copy it byte for byte; false (nothing drawn) otherwise.
// For small rectangles: SDL's own copy streams past the cache.
bool copy_opaque(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, SDL_Point to);

}  // namespace glimmet
