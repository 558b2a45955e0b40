// The game's numbers, once: what a meadow grows, what the hot bar holds, the grid
// blocks snap to and what a felled tree yields. The world, the hud and the kept
// world's file all take them from here. Header only, below every other room.
#pragma once

#include <algorithm>

namespace glimmet::game_numbers {

inline constexpr int tree_count = 30;  // a meadow grows thirty and never more
inline constexpr int hot_bar_slots = 10;
inline constexpr int grid_cell = 16;      // blocks snap to this grid
inline constexpr int block_side = 64;     // every block is drawn 64 x 64
inline constexpr int logs_per_tree = 10;  // what a felled tree yields

// The most of one item the inventory holds. A count stops here rather than grow
// past what a kept world's file may hold; no play near it takes less than months.
inline constexpr long long max_count = 1'000'000;

// How far from the origin the player's position is kept, in pixels. The player
// walks without bounds at 500 px/s; a billion pixels is weeks of walking.
inline constexpr double player_reach = 1e9;

// The count after adding more, held at max_count.
constexpr long long count_after(long long count, long long more) { return std::clamp(count + more, 0LL, max_count); }

// The inventory's count of logs once the felled trees are taken in.
constexpr long long logs_after_felling(long long logs, long long felled) {
    return count_after(logs, felled * logs_per_tree);
}

}  // namespace glimmet::game_numbers
