#pragma once

#include "world_format/world_record.h"

#include <filesystem>

namespace glimmet {

// What a kept world's names are checked against: the tree pictures under
// oak_trees/ and the game's items that have a picture, in this asset folder.
WorldRules kept_world_rules(const std::filesystem::path& assets);

}  // namespace glimmet
