/*
 * Works out the window's inside size, its centred place and whether to go full screen. The sizing
 * step takes borders off the usable area, and both the full plan and the opening size rest on it.
 * Only the opening size asks SDL, and it falls back to the frame's own size when SDL gives no
 * bounds.
 */
#include "window/window_size.h"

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
    // Rounded down so the height still fits: 1920 x 1080 with 1040 rows free gives width 1848,
    // then height 1040. The product is 64-bit so it cannot overflow.
    const auto fitting_width = static_cast<int>(std::int64_t{std::max(height, 1)} * frame.x / frame.y);
    const int w = std::clamp(std::min(width, fitting_width), 1, frame.x);
    const auto matching_height = static_cast<int>((std::int64_t{w} * frame.y + frame.x / 2) / frame.x);
    // The inner max keeps the clamp's bounds in order when borders use up the whole height.
    return {w, std::clamp(matching_height, 1, std::max(height, 1))};
}

WindowPlan window_plan_for(SDL_Rect display, SDL_Rect usable, WindowBorders borders, SDL_Point frame, Desktop desktop) {
    WindowPlan plan;
    plan.size = window_size_for(usable, borders, frame);
    const bool holds_frame = display.w >= frame.x && display.h >= frame.y;
    const bool room_to_spare = display.w >= frame.x + unknown_decorations && display.h >= frame.y + unknown_decorations;
    plan.full_screen = (holds_frame && (plan.size.x != frame.x || plan.size.y != frame.y)) ||
                       (desktop == Desktop::silent && holds_frame && !room_to_spare) ||
                       (desktop == Desktop::unseen && !room_to_spare);
    const int outer_width = plan.size.x + borders.left + borders.right;
    const int outer_height = plan.size.y + borders.top + borders.bottom;
    // A window larger than the usable area starts at its top-left corner instead of above or left
    // of it.
    plan.position = {usable.x + std::max((usable.w - outer_width) / 2, 0),
                     usable.y + std::max((usable.h - outer_height) / 2, 0)};
    return plan;
}

SDL_Point initial_window_size(SDL_Point frame) {
    SDL_Rect usable{};
    if (on_headless_video_driver() || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return frame;
    }
    return window_size_for(usable, {}, frame);
}

}  // namespace glimmet
