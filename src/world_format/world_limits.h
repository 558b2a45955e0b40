#pragma once

#include "rules/game_numbers.h"

#include <cstdint>

// The ranges a kept world's values must lie in. The game itself only makes trees
// at 0..1920 x 378..540 with sizes 42..86; the bounds are wider so that a file
// edited by hand still loads, but finite so that nothing absurd reaches the game.
namespace glimmet::world_limits {

inline constexpr int version = 1;
inline constexpr std::uintmax_t max_file_bytes = std::uintmax_t{16} * 1024 * 1024;
// The world's object, from the file's start to its closing brace: the fullest
// world is 0.3 MB as the game writes it and 1.3 MB indented 8 spaces a level.
// Blanks may follow it up to the file's limit.
inline constexpr std::uintmax_t max_world_bytes = std::uintmax_t{2} * 1024 * 1024;

inline constexpr int max_trees = game_numbers::tree_count;
inline constexpr int tree_x_min = -1920;
inline constexpr int tree_x_max = 3840;
inline constexpr int tree_y_min = -1080;
inline constexpr int tree_y_max = 2160;
inline constexpr int tree_scale_min = 16;
inline constexpr int tree_scale_max = 256;
inline constexpr int health_min = 1;  // a tree at 0 is felled, not standing
inline constexpr int health_max = 100;

inline constexpr double player_limit = game_numbers::player_reach;

inline constexpr int hot_bar_slots = game_numbers::hot_bar_slots;
// Play holds every count at this, so that the game never writes what it refuses.
inline constexpr long long max_count = game_numbers::max_count;

// Block corners the pointer can reach over the 1920 x 1080 frame: the pointer
// minus 2, snapped down to the 16-pixel grid.
inline constexpr int grid_cell = game_numbers::grid_cell;
inline constexpr int grid_x_min = -16;
inline constexpr int grid_x_max = 1904;
inline constexpr int grid_y_min = -16;
inline constexpr int grid_y_max = 1072;
inline constexpr int grid_columns = (grid_x_max - grid_x_min) / grid_cell + 1;
inline constexpr int grid_rows = (grid_y_max - grid_y_min) / grid_cell + 1;
inline constexpr int max_blocks = grid_columns * grid_rows;

}  // namespace glimmet::world_limits
