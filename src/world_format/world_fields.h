#pragma once

#include <array>
#include <span>

// The fields of each object in a world file, in the order the game writes them:
// the reader checks them as it reads and again on the tree it built.
namespace glimmet::world_fields {

using Names = std::span<const char* const>;

inline constexpr std::array<const char*, 7> world{"format",    "version", "player", "selected",
                                                  "inventory", "trees",   "blocks"};
inline constexpr std::array<const char*, 2> player{"x", "y"};
inline constexpr std::array<const char*, 2> inventory_entry{"item", "count"};
inline constexpr std::array<const char*, 6> tree{"x", "y", "scale", "image", "flip", "health"};
inline constexpr std::array<const char*, 3> block{"x", "y", "item"};

}  // namespace glimmet::world_fields
