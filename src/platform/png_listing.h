#pragma once

#include <filesystem>
#include <vector>

namespace glimmet {

// The files of one directory whose names end in ".png" (case-sensitive), in the
// order the file system lists them, unsorted. A missing directory lists nothing.
std::vector<std::filesystem::path> list_png_files(const std::filesystem::path& directory);

}  // namespace glimmet
