#pragma once

#include "hud/grid_position.h"
#include "platform/sdl_handles.h"

#include <string>

namespace glimmet {

class Glimmet;

// A placed block: the item's image made opaque and scaled to 64 x 64 (shared by
// every block of that item) with its top-left corner on a grid corner.
class Block {
public:
    Block(Glimmet& game, std::string type, GridPosition pos);

    [[nodiscard]] std::string text() const;  // Block('log', (96, 96))

    std::string type;
    SDL_Surface* img;
    GridPosition pos;
};

}  // namespace glimmet
