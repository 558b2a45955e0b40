/*
 * Fills a piece of the window from the frame by the cheapest way that fits: a copy, whole blocks
 * or a smooth blend. Smooth scaling first brings the cached axis weights up to date, then blends
 * row by row, straight into the window or through a scratch surface that SDL converts. Weights,
 * line buffer and scratch surface are kept between calls, so one scaler can't serve two calls at
 * once.
 */
#include "window/shrink/frame_scaler.h"

#include "drawing/surface_pixels.h"
#include "window/shrink/blend_lines.h"
#include "window/shrink/pixel_blocks.h"

#include <algorithm>

namespace glimmet {

namespace {

// Alpha masks are not compared, since the direct path sets the window's alpha bits itself.
bool same_layout(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BytesPerPixel == 4 && b->BytesPerPixel == 4 && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask;
}

}  // namespace

// Only the sizes are compared, so two views with equal sizes must sample alike or the old weights
// would be used.
void FrameScaler::prepare(const ScaledArea& view) {
    const SDL_Point frame = view.frame;
    const SDL_Point area{view.area.w, view.area.h};
    if (frame.x == prepared_frame_.x && frame.y == prepared_frame_.y && area.x == prepared_area_.x &&
        area.y == prepared_area_.y) {
        return;
    }
    columns_ = AxisWeights(view.columns);
    rows_ = AxisWeights(view.rows);
    prepared_frame_ = frame;
    prepared_area_ = area;
}

// The piece counts from the area's corner and must not be empty, as its last column is looked up.
void FrameScaler::scale_piece(SDL_Surface* frame, SDL_Rect piece, Uint32* out, std::ptrdiff_t out_stride,
                              Uint32 opaque) {
    const int line_start = columns_.first(piece.x);
    const int line_end = columns_.first(piece.x + piece.w - 1) + columns_.taps();
    // Whole blocks of 16 bytes where the frame's rows have them: the blend has no slow tail.
    const int blocks_end = line_start + (line_end - line_start + 3) / 4 * 4;
    // Five pixels from column 10 become eight if the frame is at least 18 wide; otherwise just the
    // five are read, and nothing past the row's end.
    line_.resize(static_cast<std::size_t>(blocks_end <= frame->w ? blocks_end - line_start : line_end - line_start) *
                 4);
    rows_read_.resize(static_cast<std::size_t>(rows_.taps()));
    for (int y = piece.y; y < piece.y + piece.h; ++y) {
        for (int k = 0; k < rows_.taps(); ++k) {
            rows_read_[static_cast<std::size_t>(k)] =
                reinterpret_cast<const Uint8*>(row_of(frame, rows_.first(y) + k) + line_start);
        }
        blend_rows(rows_read_.data(), rows_.of(y), rows_.taps(), static_cast<int>(line_.size()), line_.data());
        blend_columns(line_.data(), line_start, columns_, piece.x, piece.w,
                      out + static_cast<std::ptrdiff_t>(y - piece.y) * out_stride, opaque);
    }
}

bool FrameScaler::scale(SDL_Surface* frame, const ScaledArea& view, SDL_Surface* window, SDL_Rect window_rect) {
    const SDL_Rect area = view.area;
    SDL_Rect piece{};
    if (SDL_IntersectRect(&window_rect, &area, &piece) == SDL_FALSE) {
        return true;
    }
    if (view.unscaled) {
        SDL_Rect source{piece.x - area.x, piece.y - area.y, piece.w, piece.h};
        return SDL_BlitSurface(frame, &source, window, &piece) == 0;
    }
    if (frame->format->BytesPerPixel != 4 || frame->w != view.frame.x || frame->h != view.frame.y) {
        return false;
    }
    // A refusal draws nothing, so the smooth path can still take over.
    if (const int scale = view.whole_scale; scale != 0 && scale_in_blocks(frame, area, scale, window, piece)) {
        return true;
    }
    prepare(view);
    const SDL_Rect in_area{piece.x - area.x, piece.y - area.y, piece.w, piece.h};
    if (same_layout(frame->format, window->format) && !SDL_MUSTLOCK(window)) {
        scale_piece(frame, in_area, row_of(window, piece.y) + piece.x, window->pitch / 4, window->format->Amask);
        return true;
    }
    // Another layout: scaled in the frame's, converted by SDL.
    if (!scratch_ || scratch_->w < piece.w || scratch_->h < piece.h ||
        scratch_->format->format != frame->format->format) {
        // Made as large as the window, so that later pieces seldom need a new one.
        scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(window->w, 1), std::max(window->h, 1), 32,
                                                      frame->format->format));
        if (!scratch_) {
            return false;
        }
        // Without this a format with alpha would be blended by its fourth channel, which is left
        // as scaled because opaque is 0 below.
        SDL_SetSurfaceBlendMode(scratch_.get(), SDL_BLENDMODE_NONE);
    }
    scale_piece(frame, in_area, row_of(scratch_.get(), 0), scratch_->pitch / 4, 0);
    SDL_Rect scaled{0, 0, piece.w, piece.h};
    return SDL_BlitSurface(scratch_.get(), &scaled, window, &piece) == 0;
}

}  // namespace glimmet
