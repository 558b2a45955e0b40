#pragma once

#include "drawing/exact/small_picture.h"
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
// The same from a small picture into a small picture; false, with into
// unchanged, when the turned picture would not fit in one.
bool rotate_degrees_into(const SmallPicture& source, double degrees, SmallPicture& into);

// Size of the bounding box of a w x h image rotated by degrees.
SDL_Point rotated_size(int width, int height, double degrees);

// Where the pixels of part of a w x h image land in rotate_degrees' result: the
// pixels whose centres the turned part covers, kept inside the result. Nearest
// sampling may leave some of them out, never one outside.
SDL_Rect rotated_part_bound(int width, int height, const SDL_Rect& part, double degrees);

// The smallest rectangle holding every pixel that is not fully transparent;
// empty (0 x 0) when there is none. An image without alpha is all content.
SDL_Rect content_rect(SDL_Surface* image);

// A copy of the part of image inside rect, in its format and blend mode.
SurfaceHandle crop(SDL_Surface* image, const SDL_Rect& rect);

}  // namespace glimmet
