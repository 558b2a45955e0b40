#pragma once

#include <filesystem>

namespace glimmet {

// The file that a world path names, where the world, its backup and its lock go.
// Refuses, with one line, a path that is a folder or ends in '/', before anything
// is made. Follows symbolic links to the file they end at, so that a linked world
// stays a link and every path to one file shares its lock; the folders on the way
// are resolved too. A missing file is fine: it is the new meadow's place.
std::filesystem::path real_world_file(const std::filesystem::path& given);

}  // namespace glimmet
