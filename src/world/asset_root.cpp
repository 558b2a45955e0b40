#include "world/asset_root.h"

#include "platform/sdl_handles.h"

#include <SDL.h>

#include <memory>
#include <string>

#ifndef GLIMMET_INSTALLED_DATA_DIR
#define GLIMMET_INSTALLED_DATA_DIR "../share/glimmet"
#endif

namespace glimmet {

std::vector<std::filesystem::path> asset_places(const std::filesystem::path& program_dir) {
    return {program_dir / "assets", (program_dir / GLIMMET_INSTALLED_DATA_DIR / "assets").lexically_normal()};
}

std::filesystem::path first_asset_directory(const std::vector<std::filesystem::path>& places) {
    std::string looked;
    for (const std::filesystem::path& place : places) {
        std::error_code ignored;
        if (std::filesystem::is_directory(place, ignored)) {
            return place;
        }
        looked += (looked.empty() ? "no assets directory at " : ", nor at ") + place.string();
    }
    throw StartupError(looked.empty() ? "no place to look for the assets" : looked);
}

std::filesystem::path default_asset_root() {
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    return first_asset_directory(
        asset_places(base ? std::filesystem::path(base.get()) : std::filesystem::current_path()));
}

}  // namespace glimmet
