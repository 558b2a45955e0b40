#pragma once

#include "platform/sdl_handles.h"

#include <vector>

namespace glimmet {

// Exact shortcuts for blits the game repeats every frame. Each gives SDL's own
// pixels or, when it cannot promise that, draws nothing and returns false.

// How often each shortcut has drawn, so tests can tell it was not skipped.
struct FastPathUse {
    long veiled_layers = 0;
    long tiled_copies = 0;
    long refills = 0;
};
FastPathUse& fast_path_use();

// Another owner of a surface, so that a cache may key on its address.
inline SurfaceHandle keep_alive(SDL_Surface* surface) {
    ++surface->refcount;
    return SurfaceHandle{surface};
}

// The rectangles that draw_at, fill_rect and fill change on one surface while
// the recorder lives (clipped to the surface), so that the rest of the surface
// is known to be as it was.
class DrawRecorder {
public:
    explicit DrawRecorder(SDL_Surface* target);
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;
    DrawRecorder(DrawRecorder&&) = delete;
    DrawRecorder& operator=(DrawRecorder&&) = delete;

    [[nodiscard]] const std::vector<SDL_Rect>& rects() const { return rects_; }
    [[nodiscard]] SDL_Surface* target() const { return target_; }
    void clear() { rects_.clear(); }
    void watch(SDL_Surface* target) {
        target_ = target;
        rects_.clear();
    }

    // Called by the drawing helpers for every change they make.
    static void note(SDL_Surface* target, const SDL_Rect& changed);

private:
    void add(const SDL_Rect& changed);

    SDL_Surface* target_;
    std::vector<SDL_Rect> rects_;
};

// Fills the rectangles of a 32-bit surface with one pixel value; SDL's own fill
// streams past the cache, which is slow for many small rectangles.
bool refill_rects(SDL_Surface* target, const std::vector<SDL_Rect>& rects, Uint32 pixel);

// What SDL gives for blending a pixel of (0, 0, 0, alpha), ARGB8888, onto each
// pixel of area of an RGB888 surface. False (nothing drawn) when this SDL's
// blend does not match the arithmetic here.
bool darken_like_sdl(SDL_Surface* target, SDL_Rect area, Uint8 alpha);

// Blits layer onto target at (0, 0), both the same size, where the layer is
// (0, 0, 0, alpha) everywhere outside the drawn rectangles: the drawn parts go
// through SDL, the rest is darkened directly.
bool blend_veiled_layer(SDL_Surface* layer, Uint8 alpha, const std::vector<SDL_Rect>& drawn, SDL_Surface* target);

// An opaque base image the size of target copied at (0, 0), then opaque images
// copied in order over it: each pixel is copied once, from the last image that
// covers it. Tile positions and sizes must lie on a grid of the given cell.
struct OpaqueTile {
    SDL_Surface* image;
    SDL_Point at;
};
bool copy_tiles_on_grid(SDL_Surface* base, const std::vector<OpaqueTile>& tiles, int cell, SDL_Surface* target);

}  // namespace glimmet
