#pragma once

#include <filesystem>
#include <vector>

namespace glimmet {

// Where the game looks for its assets, in this order: the "assets" directory beside the
// executable (a build, whatever the working directory), then the data directory that an
// install puts them in, by its path relative to the executable's.
std::vector<std::filesystem::path> asset_places(const std::filesystem::path& program_dir);

// The first of the places that is a directory, else the first place.
std::filesystem::path first_asset_directory(const std::vector<std::filesystem::path>& places);

// The places for this executable, and the first asset directory among them.
std::vector<std::filesystem::path> default_asset_places();
std::filesystem::path default_asset_root();

// The game's one typeface among the assets at root: the copy shipped with them, or the
// link to the system's that an install with GLIMMET_SYSTEM_FONT puts in its place.
std::filesystem::path game_font_file(const std::filesystem::path& root);

// The root when it is a directory. Else a StartupError names it and, when it is where
// this executable looks first, every other place looked in: an install without its data
// says where it looked, not only at the path beside the executable.
std::filesystem::path checked_asset_root(std::filesystem::path root);

}  // namespace glimmet
