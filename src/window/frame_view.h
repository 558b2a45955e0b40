#pragma once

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

    // The frame pixel under a window pixel's centre; on a bar, the nearest edge pixel.
    [[nodiscard]] SDL_Point to_frame(SDL_Point window_position) const;
    // The window pixel under a frame pixel's centre, kept inside the frame's area.
    [[nodiscard]] SDL_Point to_window(SDL_Point frame_position) const;
    // The window pixels a change of these frame pixels can reach, filtering included.
    [[nodiscard]] SDL_Rect window_rect_of(SDL_Rect frame_rect) const;
    // The frame pixels a rectangle of the frame's area shows.
    [[nodiscard]] SDL_Rect frame_rect_of(SDL_Rect window_rect) const;

private:
    SDL_Point window_;
    SDL_Point frame_;
    SDL_Rect area_{};
};

}  // namespace glimmet
