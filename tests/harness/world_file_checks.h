#pragma once

#include "harness/world_samples.h"
#include "save/world_file.h"
#include "world_format/world_format.h"

#include <filesystem>
#include <set>
#include <string>

namespace glimmet::testing {

// A small world told apart from others by where the player stands.
inline WorldRecord numbered(double x) {
    WorldRecord world = small_world();
    world.x = x;
    return world;
}

// The line a file is refused with, or "(accepted)".
inline std::string refusal(const std::filesystem::path& file) {
    try {
        WorldFile(file).load(sample_rules());
    } catch (const BadWorld& error) {
        return error.what();
    }
    return "(accepted)";
}

// The names in a folder, to see that no temporary file is left.
inline std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace glimmet::testing
