#pragma once

#include <string>
#include <utility>
#include <vector>

namespace glimmet {

// What is kept of a world between runs: plain values, no game objects.
struct TreeRecord {
    int x = 0;
    int y = 0;
    int scale = 0;
    std::string image;  // file name under oak_trees/, e.g. "3.png"
    int flip = 0;
    int health = 100;
    bool operator==(const TreeRecord&) const = default;
};

struct BlockRecord {
    int x = 0;
    int y = 0;
    std::string item;
    bool operator==(const BlockRecord&) const = default;
};

struct WorldRecord {
    std::vector<TreeRecord> trees;                             // standing trees, in list order
    std::vector<BlockRecord> blocks;                           // in placing order
    std::vector<std::pair<std::string, long long>> inventory;  // in insertion order
    int selected = 0;                                          // hot-bar slot 0..9
    double x = 960.0;                                          // the player's position
    double y = 540.0;
    bool operator==(const WorldRecord&) const = default;
};

// What a file's values are checked against, from the asset folder.
struct WorldRules {
    std::vector<std::string> tree_images;  // file names under oak_trees/, e.g. "3.png"
    std::vector<std::string> items;        // item names that have an image: "plank-bottom", "plank-top", "log"
};

}  // namespace glimmet
