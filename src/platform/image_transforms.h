#pragma once

#include "platform/sdl_handles.h"

namespace glimmet {

// Transforms of 32-bit images. Each returns a new image in the source's pixel
// format and blend mode and leaves the source unchanged; an image of any other
// pixel size raises std::invalid_argument.

// Nearest-neighbour scaling: no smoothing, so pixel art stays crisp.
SurfaceHandle scale_nearest(SDL_Surface* source, int width, int height);

// Mirrors left to right.
SurfaceHandle mirror_left_right(SDL_Surface* source);

// Rotates counter-clockwise by degrees about the centre, nearest-neighbour. The
// result is enlarged to the rotated image's bounding box; corners outside the
// source are fully transparent. An angle of 0 gives an unchanged copy.
SurfaceHandle rotate_degrees(SDL_Surface* source, double degrees);
// The same into image, reused when it already has the rotated size and format.
void rotate_degrees_into(SDL_Surface* source, double degrees, SurfaceHandle& image);

// Size of the bounding box of a w x h image rotated by degrees.
SDL_Point rotated_size(int width, int height, double degrees);

}  // namespace glimmet
