/*
 * Shrinks an oversized icon by its longest side and hands a small enough one straight back.
 */
#include "window/window_icon.h"

#include "drawing/image_transforms.h"

#include <algorithm>

namespace glimmet {

SurfaceHandle fit_for_window_icon(SurfaceHandle icon) {
    const int longest = std::max(icon->w, icon->h);
    if (longest <= largest_icon_side) {
        return icon;
    }
    const auto shrunk = [&](int side) {
        // 1024 x 2 becomes 256 x 1: without the floor the thin side would be 0.
        return std::max(1, static_cast<int>(static_cast<long long>(side) * largest_icon_side / longest));
    };
    return scale_nearest(icon.get(), shrunk(icon->w), shrunk(icon->h));
}

}  // namespace glimmet
