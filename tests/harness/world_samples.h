/*
 * Builds fixed rules and world records: a small one with two trees and two blocks, and one filled
 * to the tree and grid limits of world_limits.
 */
#pragma once

#include "world_format/world_limits.h"
#include "world_format/world_record.h"

namespace glimmet::testing {

// The committed assets' tree images and items.
inline WorldRules sample_rules() { return {{"1.png", "2.png", "3.png"}, {"plank-bottom", "plank-top", "log"}}; }

inline WorldRecord small_world() {
    WorldRecord world;
    world.inventory = {{"plank-bottom", 1}, {"plank-top", 1}};
    world.trees = {{100, 400, 60, "1.png", 0, 100}, {200, 450, 70, "3.png", 1, 40}};
    world.blocks = {{96, 96, "log"}, {-16, 1072, "plank-top"}};
    return world;
}

// Thirty trees and a block on every cell of the grid, mixing the items.
inline WorldRecord fullest_world() {
    namespace limits = world_limits;
    WorldRecord world;
    world.inventory = {{"plank-bottom", 1}, {"plank-top", 1}, {"log", 300}};
    world.selected = 2;
    world.x = -1234.5678;
    world.y = 98765.4321;
    for (int i = 0; i < limits::max_trees; ++i) {
        // Every value but the image and the 0 or 1 grows with i, so no two trees are alike: tree
        // 29 is {1856, 523, 71, "3.png", 1, 97}.
        world.trees.push_back({i * 64, 378 + i * 5, 42 + i, std::to_string(1 + i % 3) + ".png", i % 2, 10 + i * 3});
    }
    const char* const items[] = {"plank-bottom", "plank-top", "log"};
    for (int y = limits::grid_y_min; y <= limits::grid_y_max; y += limits::grid_cell) {
        for (int x = limits::grid_x_min; x <= limits::grid_x_max; x += limits::grid_cell) {
            // The size is read before the block is added, so block n takes item n % 3 and the
            // first is plank-bottom.
            world.blocks.push_back({x, y, items[world.blocks.size() % 3]});
        }
    }
    return world;
}

}  // namespace glimmet::testing
