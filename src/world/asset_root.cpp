/*
 * Builds candidate directories from the executable's own and picks the first that exists. The
 * search itself reports no missing directory: it falls back to the first place, and
 * checked_asset_root is what turns an absent root into a StartupError.
 */
#include "world/asset_root.h"

#include "platform/sdl_handles.h"
#include "platform/utf8_path.h"

#include <SDL.h>

#include <memory>
#include <string>

#ifndef GLIMMET_INSTALLED_DATA_DIR
#define GLIMMET_INSTALLED_DATA_DIR "../share/glimmet"
#endif

namespace glimmet {

namespace {

bool is_a_directory(const std::filesystem::path& place) {
    // With an error code passed, a failed lookup reads as false instead of throwing.
    std::error_code ignored;
    return std::filesystem::is_directory(place, ignored);
}

}  // namespace

std::vector<std::filesystem::path> asset_places(const std::filesystem::path& program_dir) {
    // Tidied as text, without asking the disk: with the default path, /opt/bin gives
    // /opt/share/glimmet/assets.
    return {program_dir / "assets", (program_dir / GLIMMET_INSTALLED_DATA_DIR / "assets").lexically_normal()};
}

std::filesystem::path first_asset_directory(const std::vector<std::filesystem::path>& places) {
    for (const std::filesystem::path& place : places) {
        if (is_a_directory(place)) {
            return place;
        }
    }
    // Needs at least one place: front() of an empty list is undefined.
    return places.front();
}

std::vector<std::filesystem::path> default_asset_places() {
    // SDL allocates this string, so SDL_free must release it; when it is null the working
    // directory stands in.
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    return asset_places(base ? path_of_utf8(base.get()) : std::filesystem::current_path());
}

std::filesystem::path default_asset_root() { return first_asset_directory(default_asset_places()); }

std::filesystem::path game_font_file(const std::filesystem::path& root) { return root / "fonts/DejaVuSans.ttf"; }

std::filesystem::path checked_asset_root(std::filesystem::path root) {
    if (is_a_directory(root)) {
        return root;
    }
    std::vector<std::filesystem::path> looked = default_asset_places();
    if (looked.front() != root) {
        looked = {root};
    }
    std::string line = "no assets directory at " + utf8_of(looked.front());
    for (std::size_t i = 1; i < looked.size(); ++i) {
        line += ", nor at " + utf8_of(looked[i]);
    }
    throw StartupError(line);
}

}  // namespace glimmet
