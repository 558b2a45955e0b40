// The plain drawing: surfaces, fills, blits, image transforms and the font.
// Its exact shortcuts live in drawing/exact/ and must give these same pixels.
#pragma once

#include "platform/sdl_handles.h"

#include <filesystem>

namespace glimmet {

struct Colour {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 255;  // a colour given without alpha fills opaque
};

// Pixel formats of the display: the window surface is opaque XRGB8888 and
// every surface with per-pixel alpha is ARGB8888, so blits take SDL's fast paths.
constexpr Uint32 opaque_format = SDL_PIXELFORMAT_RGB888;
constexpr Uint32 alpha_format = SDL_PIXELFORMAT_ARGB8888;

SurfaceHandle make_opaque_surface(int width, int height);
SurfaceHandle make_alpha_surface(int width, int height);

// Loads a PNG (or any image SDL_image reads) into an ARGB8888 surface.
SurfaceHandle load_image(const std::filesystem::path& path);

// Copies a surface into the opaque display format: alpha is dropped and every
// pixel keeps the colour it stores.
SurfaceHandle to_opaque(SDL_Surface* image);

// Fills the whole surface (or a rectangle of it), replacing every pixel, alpha included.
void fill(SDL_Surface* surface, Colour colour);
void fill_rect(SDL_Surface* surface, SDL_Rect rect, Colour colour);

// Draws source onto target with its top-left corner at (x, y), blended by the
// source's own alpha (opaque sources are copied).
void draw_at(SDL_Surface* source, SDL_Surface* target, int x, int y);
// The same for only the part of source given in its own pixels: what draw_at
// draws there.
void draw_part_at(SDL_Surface* source, const SDL_Rect& part, SDL_Surface* target, int x, int y);

// The pixel's shown bits (its unused byte, if any, cleared).
Uint32 pixel_at(SDL_Surface* surface, int x, int y);
Colour colour_at(SDL_Surface* surface, int x, int y);

}  // namespace glimmet
