#pragma once

#include "drawing/surface_pixels.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace glimmet {

// A blended ARGB8888 picture of at most most_pixels pixels, held by value: a
// turned leaf. Hundreds are turned, compared and drawn each frame from a cold
// cache, and by value that touches no memory kept elsewhere.
struct SmallPicture {
    // A 4 x 4 leaf turned to any angle takes at most 6 x 6; every byte more is
    // another cold cache line per leaf.
    static constexpr int most_pixels = 36;

    int w = 0;
    int h = 0;
    std::array<Uint32, most_pixels> pixels{};

    // A copy of image when it is a plain blended ARGB8888 image small enough,
    // which SDL would blend pixel by pixel; false, with into unchanged, otherwise.
    static bool copy_of(SDL_Surface* image, SmallPicture& into);

    [[nodiscard]] static bool fits(int width, int height) {
        return width >= 0 && height >= 0 && width <= most_pixels && height <= most_pixels &&
               width * height <= most_pixels;
    }
    [[nodiscard]] std::ptrdiff_t count() const { return static_cast<std::ptrdiff_t>(w) * h; }
    Uint32* row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * w; }
    [[nodiscard]] const Uint32* row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * w; }

    bool operator==(const SmallPicture& other) const {
        return w == other.w && h == other.h &&
               std::equal(pixels.begin(), pixels.begin() + count(), other.pixels.begin());
    }
};

inline Rows<Uint32> rows_of(SmallPicture& picture) { return {picture.pixels.data(), picture.w, picture.h, picture.w}; }
inline Rows<const Uint32> rows_of(const SmallPicture& picture) {
    return {picture.pixels.data(), picture.w, picture.h, picture.w};
}

}  // namespace glimmet
