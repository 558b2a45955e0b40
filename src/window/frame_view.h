#pragma once

#include "window/shrink/scaled_area.h"

#include <SDL.h>

namespace glimmet {

// The game's frame: every position the game reads, draws or writes is in its pixels.
inline constexpr SDL_Point frame_size{1920, 1080};

// Where the frame lies in a window of some size: scaled to fit, its shape kept,
// centred, with bars where the shapes differ. Maps positions both ways.
class FrameView {
public:
    FrameView(SDL_Point window, SDL_Point frame);

    // The window pixels the frame covers.
    [[nodiscard]] SDL_Rect area() const { return area_; }
    [[nodiscard]] SDL_Point window() const { return window_; }
    [[nodiscard]] SDL_Point frame() const { return frame_; }
    [[nodiscard]] bool one_to_one() const;
    // The frame's area is the frame's size: shown by copying, maybe beside bars.
    [[nodiscard]] bool unscaled() const { return area_.w == frame_.x && area_.h == frame_.y; }
    // n where the frame's area is exactly n times the frame's size (n >= 2): each frame pixel an n x n block; else 0.
    [[nodiscard]] int whole_scale() const;
    // How the frame's area samples the frame, across and down.
    [[nodiscard]] SampleAxis columns() const { return {frame_.x, area_.w}; }
    [[nodiscard]] SampleAxis rows() const { return {frame_.y, area_.h}; }
    // What the shrink takes of this view.
    [[nodiscard]] ScaledArea scaled_area() const {
        return {frame_, area_, unscaled(), whole_scale(), columns(), rows()};
    }

    // The frame pixel under a window pixel's centre; on a bar, the nearest edge pixel.
    [[nodiscard]] SDL_Point to_frame(SDL_Point window_position) const;
    // The window pixel under a frame pixel's centre, kept inside the frame's area.
    [[nodiscard]] SDL_Point to_window(SDL_Point frame_position) const;
    // The window pixels whose samples touch any of these frame pixels.
    [[nodiscard]] SDL_Rect window_rect_of(SDL_Rect frame_rect) const;

private:
    SDL_Point window_;
    SDL_Point frame_;
    SDL_Rect area_{};
};

}  // namespace glimmet
