/*
 * Copies a surface's pixels row by row, since its rows may be padded while the picture's are
 * packed.
 */
#include "drawing/exact/small_picture.h"

#include "drawing/surface_pixels.h"
#include "drawing/surfaces.h"

namespace glimmet {

bool SmallPicture::copy_of(SDL_Surface* image, SmallPicture& into) {
    if (!fits(image->w, image->h) || image->format->format != alpha_format ||
        blend_mode(image) != SDL_BLENDMODE_BLEND || !plain_modulation(image)) {
        return false;
    }
    // Set before the copy, because into.row() steps by w.
    into.w = image->w;
    into.h = image->h;
    for (int y = 0; y < image->h; ++y) {
        std::copy_n(row_of(image, y), image->w, into.row(y));
    }
    return true;
}

}  // namespace glimmet
