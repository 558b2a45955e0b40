#pragma once

#include <filesystem>

namespace glimmet {

// The "assets" directory beside the executable, whatever the working directory;
// an installed game finds it in its data directory instead.
std::filesystem::path default_asset_root();

}  // namespace glimmet
