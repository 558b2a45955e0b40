/*
 * Enlarges by looking up, for each window pixel in the piece, the one frame pixel that covers it,
 * converting colours where the layouts differ.
 */
#include "window/shrink/pixel_blocks.h"

#include "drawing/surface_pixels.h"

namespace glimmet {

bool scale_in_blocks(SDL_Surface* frame, SDL_Rect area, int scale, SDL_Surface* window, SDL_Rect piece) {
    if (frame->format->BytesPerPixel != 4 || window->format->BytesPerPixel != 4 || SDL_MUSTLOCK(window)) {
        return false;
    }
    const bool same_layout = frame->format->Rmask == window->format->Rmask &&
                             frame->format->Gmask == window->format->Gmask &&
                             frame->format->Bmask == window->format->Bmask;
    const Uint32 opaque = window->format->Amask;
    for (int y = piece.y; y < piece.y + piece.h; ++y) {
        // Division rounds down to the block's frame pixel: with scale 3 and area.y 10, rows 10 to
        // 12 read frame row 0 and row 13 reads row 1. The piece must not start before the area.
        const Uint32* from = row_of(frame, (y - area.y) / scale);
        Uint32* to = row_of(window, y);
        for (int x = piece.x; x < piece.x + piece.w; ++x) {
            Uint32 pixel = from[(x - area.x) / scale];
            if (!same_layout) {
                Uint8 r = 0;
                Uint8 g = 0;
                Uint8 b = 0;
                SDL_GetRGB(pixel, frame->format, &r, &g, &b);
                pixel = SDL_MapRGB(window->format, r, g, b);
            }
            // Amask is 0 for a window without alpha, which leaves the pixel unchanged.
            to[x] = pixel | opaque;
        }
    }
    return true;
}

}  // namespace glimmet
