#include "world/asset_root.h"

#include "platform/utf8_path.h"

#include <SDL.h>

#include <memory>

#ifndef GLIMMET_INSTALLED_DATA_DIR
#define GLIMMET_INSTALLED_DATA_DIR "../share/glimmet"
#endif

namespace glimmet {

std::filesystem::path default_asset_root() {
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    const std::filesystem::path program_dir = base ? path_of_utf8(base.get()) : std::filesystem::current_path();
    std::filesystem::path beside = program_dir / "assets";
    std::error_code ignored;
    if (std::filesystem::is_directory(beside, ignored)) {
        return beside;
    }
    const std::filesystem::path installed = program_dir / GLIMMET_INSTALLED_DATA_DIR / "assets";
    if (std::filesystem::is_directory(installed, ignored)) {
        return installed.lexically_normal();
    }
    return beside;  // start-up then names the missing files under it
}

}  // namespace glimmet
