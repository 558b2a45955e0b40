/*
 * Fits the frame into the window and converts positions and rectangles between their pixels. The
 * constructor settles the area the frame covers, and the mappings work relative to that area,
 * adding or removing its corner. Points map by pixel centres, while rectangles go through the
 * sampling spans, since a scaled pixel can depend on several frame pixels.
 */
#include "window/frame_view.h"

#include <algorithm>
#include <cstdint>

namespace glimmet {

namespace {

// floor(numerator / denominator) for a positive denominator.
std::int64_t floor_div(std::int64_t numerator, std::int64_t denominator) {
    // Division rounds toward zero, so a negative remainder needs one less: -1 / 4 gives 0, but its
    // floor is -1.
    const std::int64_t quotient = numerator / denominator;
    return numerator % denominator < 0 ? quotient - 1 : quotient;
}

// The pixel of `to_length` under the centre of pixel `position` of `from_length`.
int map_centre(int position, int from_length, int to_length) {
    // Doubling keeps the half pixel of the centre in whole numbers. From 1280 to 1920, position 1
    // gives 3 * 1920 / 2560 = 2.25, so pixel 2.
    const std::int64_t mapped = floor_div((2 * std::int64_t{position} + 1) * to_length, 2 * std::int64_t{from_length});
    return static_cast<int>(std::clamp<std::int64_t>(mapped, 0, to_length - 1));
}

}  // namespace

FrameView::FrameView(SDL_Point window, SDL_Point frame) : window_(window), frame_(frame) {
    // With an empty window or frame there is no shape to keep; the area still gets at least one
    // pixel each way, as the clamps in to_frame() need.
    if (window.x <= 0 || window.y <= 0 || frame.x <= 0 || frame.y <= 0) {
        area_ = {0, 0, std::max(window.x, 1), std::max(window.y, 1)};
        return;
    }
    // Width-limited when window.x / window.y <= frame.x / frame.y.
    const std::int64_t wide = std::int64_t{window.x} * frame.y;
    const std::int64_t tall = std::int64_t{window.y} * frame.x;
    // Comparing products avoids rounding. A 1280 x 1024 window with a 1920 x 1080 frame is
    // width-limited: the height is 1382400 / 1920 = 720, leaving bars of 152 px above and below.
    // Adding half the divisor rounds to the nearest pixel.
    if (wide <= tall) {
        area_.w = window.x;
        area_.h = static_cast<int>(std::clamp<std::int64_t>((wide + frame.x / 2) / frame.x, 1, window.y));
    } else {
        area_.h = window.y;
        area_.w = static_cast<int>(std::clamp<std::int64_t>((tall + frame.y / 2) / frame.y, 1, window.x));
    }
    area_.x = (window.x - area_.w) / 2;
    area_.y = (window.y - area_.h) / 2;
}

bool FrameView::one_to_one() const {
    return area_.w == frame_.x && area_.h == frame_.y && area_.x == 0 && area_.y == 0 && window_.x == frame_.x &&
           window_.y == frame_.y;
}

int FrameView::whole_scale() const {
    const int scale = area_.w / frame_.x;
    return scale >= 2 && area_.w == scale * frame_.x && area_.h == scale * frame_.y ? scale : 0;
}

SDL_Point FrameView::to_frame(SDL_Point window_position) const {
    const int x = std::clamp(window_position.x - area_.x, 0, area_.w - 1);
    const int y = std::clamp(window_position.y - area_.y, 0, area_.h - 1);
    return {map_centre(x, area_.w, frame_.x), map_centre(y, area_.h, frame_.y)};
}

SDL_Point FrameView::to_window(SDL_Point frame_position) const {
    const int x = std::clamp(frame_position.x, 0, frame_.x - 1);
    const int y = std::clamp(frame_position.y, 0, frame_.y - 1);
    // Shrinking loses positions, so the way back may differ: from 1920 to 1280, frame column 1
    // goes to window column 1, which to_frame() maps to column 2.
    return {area_.x + map_centre(x, frame_.x, area_.w), area_.y + map_centre(y, frame_.y, area_.h)};
}

SDL_Rect FrameView::window_rect_of(SDL_Rect frame_rect) const {
    if (const int scale = whole_scale(); scale != 0) {
        SDL_Rect inside{};
        const SDL_Rect frame{0, 0, frame_.x, frame_.y};
        if (SDL_IntersectRect(&frame_rect, &frame, &inside) == SDL_FALSE) {
            return {area_.x, area_.y, 0, 0};
        }
        // Each frame pixel fills its own block, so scaling the clipped rectangle gives the exact
        // bounds.
        return {area_.x + inside.x * scale, area_.y + inside.y * scale, inside.w * scale, inside.h * scale};
    }
    const SampleAxis::Span across = columns().reach({frame_rect.x, frame_rect.x + frame_rect.w});
    const SampleAxis::Span down = rows().reach({frame_rect.y, frame_rect.y + frame_rect.h});
    return {area_.x + across.begin, area_.y + down.begin, across.end - across.begin, down.end - down.begin};
}

}  // namespace glimmet
