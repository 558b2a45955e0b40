#include "drawing/exact/opaque_copy.h"

#include "drawing/surface_pixels.h"

#include <cstddef>
#include <cstring>

namespace glimmet {

bool copies_bytes(SDL_Surface* image, SDL_Surface* target) {
    // By the format's name: SDL 2 shares one SDL_PixelFormat among surfaces of a format,
    // sdl2-compat gives each surface its own.
    return image->format->format == target->format->format && target->format->BytesPerPixel == 4 &&
           blend_mode(image) == SDL_BLENDMODE_NONE && SDL_HasColorKey(image) == SDL_FALSE && plain_modulation(image) &&
           !SDL_MUSTLOCK(target);
}

bool copy_opaque(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, SDL_Point to) {
    if (!copies_bytes(source, target)) {
        return false;
    }
    // copies_bytes has established four bytes a pixel; neither rectangle is clipped here.
    const auto bytes = static_cast<std::size_t>(from.w) * 4;
    for (int y = 0; y < from.h; ++y) {
        std::memcpy(row_of(target, to.y + y) + to.x, row_of(source, from.y + y) + from.x, bytes);
    }
    return true;
}

}  // namespace glimmet
