#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// An opaque base image the size of target copied at (0, 0), then opaque images
// copied in order over it: each pixel is copied once, from the last image that
// covers it. Tile positions and sizes must lie on a grid of the given cell.
struct OpaqueTile {
    SDL_Surface* image;
    SDL_Point at;
};
bool copy_tiles_on_grid(SDL_Surface* base, const std::vector<OpaqueTile>& tiles, int cell, SDL_Surface* target);

}  // namespace glimmet
