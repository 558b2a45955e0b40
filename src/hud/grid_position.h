#pragma once

#include <SDL.h>

#include <string>

namespace glimmet {

// A corner of the 16-pixel block grid.
struct GridPosition {
    int x = 0;
    int y = 0;

    // The largest multiple of 16 not above each coordinate, also below zero.
    static GridPosition snapped(SDL_Point point);
    // The map key and debug text: ([96, 96],)
    [[nodiscard]] std::string text() const;
    bool operator==(const GridPosition&) const = default;
};

}  // namespace glimmet
