/*
 * Makes blocks that borrow their picture from the game's image cache.
 */
#include "world/block.h"

#include "world/glimmet.h"

namespace glimmet {

// type is declared before img, so this->type is already filled here.
Block::Block(Glimmet& game, std::string type, GridPosition pos)
    : type(std::move(type)), img(game.block_image(this->type)), pos(pos) {}

std::string Block::text() const {
    return "Block('" + type + "', (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + "))";
}

}  // namespace glimmet
