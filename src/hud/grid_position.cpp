/*
 * Snaps points to the block grid by flooring each coordinate, and formats a corner as text.
 */
#include "hud/grid_position.h"

#include "rules/game_numbers.h"

namespace glimmet {

namespace {

constexpr int cell = game_numbers::grid_cell;

int floor_to_cell(int c) {
    // For c = -5 the remainder is 11, giving -16 rather than 0.
    const int remainder = ((c % cell) + cell) % cell;  // floor remainder: 0..15 also for negative c
    return c - remainder;
}

}  // namespace

GridPosition GridPosition::snapped(SDL_Point point) { return {floor_to_cell(point.x), floor_to_cell(point.y)}; }

std::string GridPosition::text() const { return "([" + std::to_string(x) + ", " + std::to_string(y) + "],)"; }

}  // namespace glimmet
