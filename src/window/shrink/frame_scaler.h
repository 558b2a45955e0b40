// Shrinking the frame into the window: one fixed sampling of the whole frame per
// window size, so a damaged piece comes out exactly as a whole shrink would.
#pragma once

#include "platform/sdl_handles.h"
#include "window/shrink/axis_weights.h"
#include "window/shrink/scaled_area.h"

#include <vector>

namespace glimmet {

// Shows the frame in its view's area of the window, smoothly scaled: every window
// pixel is computed from the frame alone by its view's fixed sampling, so that
// scaling any piece of the area gives exactly the pixels scaling the whole would.
// An unscaled view is a plain copy; a whole-number enlargement, crisp blocks.
class FrameScaler {
public:
    // Fills window_rect (clipped to the view's area) of the window. False when it showed
    // nothing there: a scaled view of a frame not of the view's size or not of 4-byte
    // pixels, or SDL failed to copy or to make the scratch surface.
    bool scale(SDL_Surface* frame, const ScaledArea& view, SDL_Surface* window, SDL_Rect window_rect);

private:
    void prepare(const ScaledArea& view);
    // A piece of the frame's area into out, its rows out_stride pixels apart.
    void scale_piece(SDL_Surface* frame, SDL_Rect piece, Uint32* out, std::ptrdiff_t out_stride, Uint32 opaque);

    SDL_Point prepared_frame_{};
    SDL_Point prepared_area_{};
    AxisWeights columns_;
    AxisWeights rows_;
    std::vector<Uint16> line_;  // a window row's frame rows blended, 4 channels a pixel
    std::vector<const Uint8*> rows_read_;
    // A piece scaled in the frame's format, for SDL to convert when the window surface has another layout.
    SurfaceHandle scratch_;
};

}  // namespace glimmet
