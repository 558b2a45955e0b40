/*
 * Picks a window size that keeps the frame's shape within the display's usable area, and applies
 * it to an existing window. window_size_for is pure arithmetic; the other two feed it what SDL
 * reports, and keep the size as it is if SDL cannot give the area.
 */
#include "platform/window_size.h"

#include "platform/video_driver.h"

#include <algorithm>
#include <cstdint>

namespace glimmet {

SDL_Point window_size_for(SDL_Rect usable, WindowBorders borders, SDL_Point frame) {
    const int width = usable.w - borders.left - borders.right;
    const int height = usable.h - borders.top - borders.bottom;
    if (width >= frame.x && height >= frame.y) {
        return frame;
    }
    // The frame's sides must be positive. For a 1280x720 frame in 1000x700, the height allows a
    // width of 1244, so 1000 wins; the height is then 562.5, rounded to 563.
    const auto fitting_width = static_cast<int>(std::int64_t{std::max(height, 1)} * frame.x / frame.y);
    const int w = std::clamp(std::min(width, fitting_width), 1, frame.x);
    const auto matching_height = static_cast<int>((std::int64_t{w} * frame.y + frame.x / 2) / frame.x);
    return {w, std::clamp(matching_height, 1, std::max(height, 1))};
}

SDL_Point initial_window_size(SDL_Point frame) {
    SDL_Rect usable{};
    if (on_headless_video_driver() || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return frame;
    }
    return window_size_for(usable, {}, frame);
}

void fit_window_to_display(SDL_Window* window, SDL_Point frame) {
    if (on_headless_video_driver()) {
        return;
    }
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return;
    }
    WindowBorders borders;
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) {
        // Without known borders the window is fitted as if it had none.
        borders = {};
    }
    const SDL_Point size = window_size_for(usable, borders, frame);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // A window that already has the right size is not moved either.
    if (size.x == width && size.y == height) {
        return;
    }
    SDL_SetWindowSize(window, size.x, size.y);
    const int outer_width = size.x + borders.left + borders.right;
    const int outer_height = size.y + borders.top + borders.bottom;
    // SDL places the inside of the window, so the left and top borders are added to the centred
    // outer corner.
    SDL_SetWindowPosition(window, usable.x + std::max((usable.w - outer_width) / 2, 0) + borders.left,
                          usable.y + std::max((usable.h - outer_height) / 2, 0) + borders.top);
}

}  // namespace glimmet
