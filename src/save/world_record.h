/*
 * A world in memory as plain values, without checks of its own: WorldFile::load returns a
 * WorldRecord and save takes one, while WorldRules goes with the file's text into parse_world.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace glimmet {

struct TreeRecord {
    int x, y, scale;
    std::string image;  // file name under oak_trees/, e.g. "3.png"
    int flip;
    int health;
};

struct BlockRecord {
    int x, y;
    std::string item;
};

struct WorldRecord {
    std::vector<TreeRecord> trees;
    std::vector<BlockRecord> blocks;                           // placing order
    std::vector<std::pair<std::string, long long>> inventory;  // insertion order
    int selected = 0;
    double x = 960.0, y = 540.0;
};

struct WorldRules {
    std::vector<std::string> tree_images;
    std::vector<std::string> items;
};

}  // namespace glimmet
