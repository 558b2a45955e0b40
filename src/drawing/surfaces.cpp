/*
 * Creates, loads and converts 32-bit surfaces, and fills and blits them, noting each change with
 * DrawRecorder. Fills and draws are cut to the target's clip rectangle and then, if ClipRegion::on
 * gives a region, split into that region's parts. A fill, or a piece of a draw within a region,
 * tries an exact shortcut when fast_paths is on and goes through SDL when the shortcut declines.
 * Draws without a region go straight to SDL.
 */
#include "drawing/surfaces.h"

#include "damage/clip_region.h"
#include "damage/draw_recorder.h"
#include "drawing/exact/opaque_copy.h"
#include "drawing/exact/refill_rects.h"
#include "drawing/fast_paths.h"
#include "drawing/surface_pixels.h"
#include "platform/quiet_stderr.h"
#include "platform/utf8_path.h"

#include <SDL_image.h>

#include <cstring>
#include <vector>

namespace glimmet {

namespace {

SurfaceHandle make_surface(int width, int height, Uint32 format) {
    SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)};
    if (!surface) {
        fail("cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " surface", SDL_GetError());
    }
    return surface;
}

SurfaceHandle convert(SDL_Surface* image, Uint32 format) {
    SurfaceHandle converted{SDL_ConvertSurfaceFormat(image, format, 0)};
    if (!converted) {
        fail("cannot convert an image", SDL_GetError());
    }
    return converted;
}

}  // namespace

SurfaceHandle make_opaque_surface(int width, int height) {
    SurfaceHandle surface = make_surface(width, height, opaque_format);
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    return surface;
}

SurfaceHandle make_alpha_surface(int width, int height) {
    SurfaceHandle surface = make_surface(width, height, alpha_format);
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
    return surface;
}

SurfaceHandle load_image(const std::filesystem::path& path) {
    // The error code keeps is_regular_file from throwing, so a path that cannot be examined is
    // reported as a missing image too.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        throw StartupError("missing image " + utf8_of(path));
    }
    SurfaceHandle loaded;
    {
        const QuietStderr quiet;
        loaded.reset(IMG_Load(utf8_of(path).c_str()));
    }
    if (!loaded) {
        fail("cannot read image " + utf8_of(path), IMG_GetError());
    }
    SurfaceHandle image = convert(loaded.get(), alpha_format);
    SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_BLEND);
    return image;
}

SurfaceHandle to_opaque(SDL_Surface* image) {
    SurfaceHandle opaque = convert(image, opaque_format);
    SDL_SetSurfaceBlendMode(opaque.get(), SDL_BLENDMODE_NONE);
    return opaque;
}

namespace {

// SDL's own fill streams past the cache, which is slow for small rectangles.
void fill_one(SDL_Surface* surface, SDL_Rect rect, Uint32 pixel) {
    if (!fast_paths() || !refill_rect(surface, rect, pixel)) {
        SDL_FillRect(surface, &rect, pixel);
    }
    DrawRecorder::note(surface, rect);
}

// Fills the part of rect inside the surface, and inside its clip region when it has one.
void fill_clipped(SDL_Surface* surface, const SDL_Rect& rect, Colour colour) {
    const Uint32 pixel = SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a);
    SDL_Rect inside{};
    // On a 640 x 480 surface with a full clip, a rect of (630, 470, 20, 20) becomes (630, 470, 10,
    // 10). With no overlap, nothing is filled or noted.
    if (SDL_IntersectRect(&rect, &surface->clip_rect, &inside) == SDL_FALSE) {
        return;
    }
    const ClipRegion* region = ClipRegion::on(surface);
    if (region == nullptr) {
        fill_one(surface, inside, pixel);
        return;
    }
    region->for_each_part(inside, [&](const SDL_Rect& part) { fill_one(surface, part, pixel); });
}

}  // namespace

// Starts from the clip rectangle, so a narrowed clip limits this fill as well.
void fill(SDL_Surface* surface, Colour colour) { fill_clipped(surface, surface->clip_rect, colour); }

void fill_rect(SDL_Surface* surface, SDL_Rect rect, Colour colour) { fill_clipped(surface, rect, colour); }

namespace {

// Draws the part `where` of target that the draw of source at `at` covers.
void draw_part(SDL_Surface* source, SDL_Surface* target, SDL_Point at, const SDL_Rect& where) {
    // Converts back to the source's own pixels: for a source drawn at (100, 50), the piece (110,
    // 60, 20, 20) is read from (10, 10).
    SDL_Rect from{where.x - at.x, where.y - at.y, where.w, where.h};
    if (!fast_paths() || !copy_opaque(source, from, target, {where.x, where.y})) {
        SDL_Rect to = where;
        SDL_BlitSurface(source, &from, target, &to);
    }
    DrawRecorder::note(target, where);
}

}  // namespace

void draw_at(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    draw_part_at(source, {0, 0, source->w, source->h}, target, x, y);
}

void draw_part_at(SDL_Surface* source, const SDL_Rect& part, SDL_Surface* target, int x, int y) {
    // Wholly outside draws nothing; SDL's own clipping overflows for positions near the int limits.
    const long long left = static_cast<long long>(x) + part.x;
    const long long top = static_cast<long long>(y) + part.y;
    // Past this test, left and top lie above -part.w and -part.h and below the target's size, so
    // the casts back to int lose nothing. For x = 2147483640 and part.x = 10, the sum 2147483650
    // would not fit an int, but is caught here as outside.
    if (left >= target->w || top >= target->h || left + part.w <= 0 || top + part.h <= 0) {
        return;
    }
    const SDL_Rect placed{static_cast<int>(left), static_cast<int>(top), part.w, part.h};
    const ClipRegion* region = ClipRegion::on(target);
    if (region == nullptr) {
        SDL_Rect from = part;
        SDL_Rect where = placed;
        SDL_BlitSurface(source, &from, target, &where);
        DrawRecorder::note(target, where);  // SDL leaves the clipped rectangle it drew in `where`
        return;
    }
    SDL_Rect inside{};
    if (!ClipRegion::intersect(placed, target->clip_rect, inside)) {
        return;
    }
    // Passes (x, y) and not the placed corner: draw_part subtracts it from each piece, which gives
    // coordinates in source with part's offset included.
    region->for_each_part(inside, [&](const SDL_Rect& piece) { draw_part(source, target, {x, y}, piece); });
}

// Expects a 32-bit surface and a position inside it; neither is checked here. Copying the bytes
// makes no demand on alignment.
Uint32 pixel_at(SDL_Surface* surface, int x, int y) {
    Uint32 pixel = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
    return pixel & shown_bits(surface->format);
}

Colour colour_at(SDL_Surface* surface, int x, int y) {
    Colour colour;
    // SDL_GetRGBA reports alpha 255 for a format without alpha, so pixels of the opaque format
    // read as opaque.
    SDL_GetRGBA(pixel_at(surface, x, y), surface->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

}  // namespace glimmet
