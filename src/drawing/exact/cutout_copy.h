#pragma once

#include "drawing/exact/small_picture.h"

#include <SDL.h>

namespace glimmet {

// Draws picture onto target with its top-left corner at (x, y), within the
// target's clip rectangle and clip region, when SDL's blend of it is a plain
// copy: every pixel is opaque or fully transparent, and SDL writes an opaque
// pixel as it is onto this target. Returns false, with nothing drawn, otherwise.
// For the hundreds of leaves a frame: SDL's blit costs far more than such a picture.
bool draw_cutout(const SmallPicture& picture, SDL_Surface* target, int x, int y);
// Whether SDL's blend onto target writes an opaque pixel as it is and leaves a
// fully transparent one alone, so that copying the opaque pixels is that blend.
bool sdl_blend_copies_cutouts_onto(const SDL_Surface* target);

}  // namespace glimmet
