/*
 * Stretches a part of the frame into a part of the window with SDL's linear filter. Surfaces of
 * one format are stretched directly; otherwise the result goes through a scratch surface kept
 * between calls.
 */
#include "window/frame_scaler.h"

namespace glimmet {

bool FrameScaler::scale(SDL_Surface* frame, SDL_Rect frame_rect, SDL_Surface* window, SDL_Rect window_rect) {
    // An empty rectangle leaves nothing to show, which counts as success.
    if (frame_rect.w <= 0 || frame_rect.h <= 0 || window_rect.w <= 0 || window_rect.h <= 0) {
        return true;
    }
    if (window->format->format == frame->format->format) {
        return SDL_SoftStretchLinear(frame, &frame_rect, window, &window_rect) == 0;
    }
    // The linear stretch wants one format on both sides: stretch, then convert.
    if (!scratch_ || scratch_->w < window_rect.w || scratch_->h < window_rect.h ||
        scratch_->format->format != frame->format->format) {
        // Sized for the whole window, so that later, larger parts of it fit without a new surface.
        scratch_.reset(SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, frame->format->format));
        if (!scratch_) {
            return false;
        }
        // The blit must copy the pixels as they are, not blend them by alpha.
        SDL_SetSurfaceBlendMode(scratch_.get(), SDL_BLENDMODE_NONE);
    }
    SDL_Rect scaled{0, 0, window_rect.w, window_rect.h};
    return SDL_SoftStretchLinear(frame, &frame_rect, scratch_.get(), &scaled) == 0 &&
           SDL_BlitSurface(scratch_.get(), &scaled, window, &window_rect) == 0;
}

}  // namespace glimmet
