/*
 * Draws a frame whole into a surface of the window's size, and finds where two pictures first
 * differ. WholeShrink owns the surface it returns and draws the next frame into it, so a caller
 * must be done with one result before asking for another.
 */
#include "harness/whole_shrink.h"

#include "drawing/surface_pixels.h"
#include "harness/world_harness.h"
#include "window/frame_view.h"

#include <cstring>
#include <sstream>

namespace glimmet::testing {

SDL_Surface* WholeShrink::of(SDL_Surface* frame, SDL_Point window, Uint32 format) {
    // A change of size or format frees the old surface, and pointers returned earlier then dangle.
    if (!shown_ || shown_->w != window.x || shown_->h != window.y || shown_->format->format != format) {
        shown_.reset(SDL_CreateRGBSurfaceWithFormat(0, window.x, window.y, 32, format));
    }
    // The kept surface still holds the last picture, which could otherwise show through where this
    // frame has its bars.
    SDL_FillRect(shown_.get(), nullptr, SDL_MapRGB(shown_->format, 0, 0, 0));
    const FrameView view(window, {frame->w, frame->h});
    scaler_.scale(frame, view.scaled_area(), shown_.get(), view.area());
    return shown_.get();
}

SDL_Surface* WholeShrink::like(SDL_Surface* frame, SDL_Surface* window) {
    return of(frame, {window->w, window->h}, window->format->format);
}

std::string first_difference(const std::vector<Uint32>& fast, const std::vector<Uint32>& plain, int width) {
    if (fast.size() != plain.size()) {
        return "sizes differ";
    }
    for (std::size_t i = 0; i < fast.size(); ++i) {
        if (fast[i] != plain[i]) {
            // In a picture 4 wide, index 6 is reported as (2, 1).
            std::ostringstream where;
            where << "at (" << i % static_cast<std::size_t>(width) << ", " << i / static_cast<std::size_t>(width)
                  << "): fast " << std::hex << fast[i] << ", plain " << plain[i];
            return where.str();
        }
    }
    return "";
}

std::string first_difference(SDL_Surface* fast, SDL_Surface* plain) {
    if (fast->w != plain->w || fast->h != plain->h) {
        return "sizes differ";
    }
    const auto row_bytes = static_cast<std::size_t>(fast->w) * sizeof(Uint32);
    for (int y = 0; y < fast->h; ++y) {
        // Comparing raw rows is the quick way for equal pictures, and row_bytes leaves out any
        // padding. The slower comparison starts again from the top with the unused bits cleared,
        // so it settles the answer for all rows.
        if (std::memcmp(row_of(fast, y), row_of(plain, y), row_bytes) != 0) {
            // Perhaps only in the unused byte, which is no difference.
            return first_difference(pixels_of(fast), pixels_of(plain), fast->w);
        }
    }
    return "";
}

}  // namespace glimmet::testing
