/*
 * Creates, loads, converts and draws on surfaces in two pixel formats, one opaque and one with
 * alpha. Each public maker sets the blend mode to match: none for opaque surfaces, so that
 * blitting them copies, and blend for those with alpha. A failed creation, load or conversion
 * throws, so the handles returned are never null. The drawing functions pass DrawRecorder the area
 * they touched, already cut to the clip rectangle.
 */
#include "platform/surfaces.h"

#include "platform/draw_recorder.h"
#include "platform/quiet_stderr.h"

#include <SDL_image.h>

#include <cstring>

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
    // The error code keeps the check from throwing: a path that cannot be examined counts as
    // missing, as does a directory.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        throw StartupError("missing image " + path.string());
    }
    SurfaceHandle loaded;
    {
        const QuietStderr quiet;
        loaded.reset(IMG_Load(path.c_str()));
    }
    if (!loaded) {
        fail("cannot read image " + path.string(), IMG_GetError());
    }
    SurfaceHandle image = convert(loaded.get(), alpha_format);
    // Set after the conversion, so the result does not depend on the mode the decoded image had.
    SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_BLEND);
    return image;
}

// The result is a new surface; the image passed in stays the caller's and is not changed.
SurfaceHandle to_opaque(SDL_Surface* image) {
    SurfaceHandle opaque = convert(image, opaque_format);
    SDL_SetSurfaceBlendMode(opaque.get(), SDL_BLENDMODE_NONE);
    return opaque;
}

void fill(SDL_Surface* surface, Colour colour) {
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
    // Given no rectangle, SDL fills the clip rectangle rather than the whole surface, so that is
    // the area noted.
    DrawRecorder::note(surface, surface->clip_rect);
}

void fill_rect(SDL_Surface* surface, SDL_Rect rect, Colour colour) {
    SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
    SDL_Rect filled{};
    // A 10 wide rectangle at x = -5 is noted as 5 wide from 0; one that misses the clip rectangle
    // is not noted.
    if (SDL_IntersectRect(&rect, &surface->clip_rect, &filled) == SDL_TRUE) {
        DrawRecorder::note(surface, filled);
    }
}

void draw_at(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    // Wholly outside draws nothing; SDL's own clipping overflows for positions near the int limits.
    if (x >= target->w || y >= target->h || static_cast<long long>(x) + source->w <= 0 ||
        static_cast<long long>(y) + source->h <= 0) {
        return;
    }
    // SDL takes only the position from this on input; the size comes from the source.
    SDL_Rect where{x, y, 0, 0};
    SDL_BlitSurface(source, nullptr, target, &where);
    DrawRecorder::note(target, where);  // SDL leaves the clipped rectangle it drew in `where`
}

// Needs four-byte pixels and a position inside the surface, as neither is checked here.
Uint32 pixel_at(SDL_Surface* surface, int x, int y) {
    Uint32 pixel = 0;
    // Rows lie pitch bytes apart, which can be more than four times the width because of padding.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
    return pixel;
}

Colour colour_at(SDL_Surface* surface, int x, int y) {
    Colour colour;
    SDL_GetRGBA(pixel_at(surface, x, y), surface->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

}  // namespace glimmet
