#pragma once

#include <SDL.h>

#include <cstddef>

namespace glimmet {

// Surface access and checks shared by the blit shortcuts.

inline Uint32* row_of(SDL_Surface* surface, int y) {
    // pitch counts bytes and may exceed the width times 4, so the step is made on a byte pointer
    // before the cast.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

inline const Uint32* row_of(const SDL_Surface* surface, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                           static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// The bits of a pixel that are shown: all but the unused byte of an XRGB format,
// which SDL 2.26, 2.32 and SDL 3 each write their own way.
inline Uint32 shown_bits(const SDL_PixelFormat* format) {
    return format->Rmask | format->Gmask | format->Bmask | format->Amask;
}

// Rows of 32-bit pixels, of a surface or of a small picture.
template <typename Pixel>
struct Rows {
    Pixel* first;
    int w;
    int h;
    std::ptrdiff_t stride;  // in pixels
    [[nodiscard]] Pixel* row(int y) const { return first + static_cast<std::ptrdiff_t>(y) * stride; }
};

inline Rows<Uint32> rows_of(SDL_Surface* image) { return {row_of(image, 0), image->w, image->h, image->pitch / 4}; }
inline Rows<const Uint32> rows_of(const SDL_Surface* image) {
    return {row_of(image, 0), image->w, image->h, image->pitch / 4};
}

// The zero start values make a failed query answer false. A surface that must be locked is refused
// too, since its pixels may not be read directly.
inline bool plain_modulation(SDL_Surface* surface) {
    Uint8 alpha = 0;
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetSurfaceAlphaMod(surface, &alpha);
    SDL_GetSurfaceColorMod(surface, &r, &g, &b);
    return alpha == 255 && r == 255 && g == 255 && b == 255 && SDL_HasColorKey(surface) == SDL_FALSE &&
           !SDL_MUSTLOCK(surface);
}

inline bool whole_surface_clip(SDL_Surface* surface) {
    const SDL_Rect& clip = surface->clip_rect;
    return clip.x == 0 && clip.y == 0 && clip.w == surface->w && clip.h == surface->h;
}

inline SDL_BlendMode blend_mode(SDL_Surface* surface) {
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetSurfaceBlendMode(surface, &mode);
    return mode;
}

}  // namespace glimmet
