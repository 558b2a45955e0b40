#pragma once

#include <filesystem>
#include <vector>

namespace glimmet {

// Where the game looks for its assets, in this order: the "assets" directory beside the
// executable (a build, whatever the working directory), then the data directory that an
// install puts them in, by its path relative to the executable's.
std::vector<std::filesystem::path> asset_places(const std::filesystem::path& program_dir);

// The first of the places that is a directory. Where none is, a StartupError names
// each place looked in, in order: an install without its data says where it looked.
std::filesystem::path first_asset_directory(const std::vector<std::filesystem::path>& places);

// The first asset directory for this executable.
std::filesystem::path default_asset_root();

}  // namespace glimmet
