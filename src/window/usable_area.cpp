/*
 * Moves each edge of the display inward to the furthest-reaching strut on that side, so several
 * docks on one side do not add up.
 */
#include "window/usable_area.h"

#include <algorithm>

namespace glimmet {

namespace {

// A strut's end is inclusive: a band from 0 to 1919 misses a display that starts at 1920.
bool overlaps(int start, int end, int from, int length) { return start < from + length && end >= from; }

}  // namespace

SDL_Rect usable_area(SDL_Rect display, const DockStruts& docks) {
    int left = display.x;
    int top = display.y;
    int right = display.x + display.w;
    int bottom = display.y + display.h;
    for (const Strut& s : docks.struts) {
        if (s.left > 0 && overlaps(s.left_start, s.left_end, display.y, display.h)) {
            left = std::max(left, s.left);
        }
        if (s.right > 0 && overlaps(s.right_start, s.right_end, display.y, display.h)) {
            // Struts count from the whole screen's edges: 40 on a 3840-wide screen gives 3800,
            // which leaves a display ending at 1920 as it was.
            right = std::min(right, docks.screen.x - s.right);
        }
        if (s.top > 0 && overlaps(s.top_start, s.top_end, display.x, display.w)) {
            top = std::max(top, s.top);
        }
        if (s.bottom > 0 && overlaps(s.bottom_start, s.bottom_end, display.x, display.w)) {
            bottom = std::min(bottom, docks.screen.y - s.bottom);
        }
    }
    if (right <= left || bottom <= top) {
        return display;  // docks that would leave nothing are not believed
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace glimmet
