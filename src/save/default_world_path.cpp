/*
 * Picks the world's path from XDG_DATA_HOME, then HOME, then the user database, and throws when
 * none of them names a folder.
 */
#include "save/world_file.h"

#include <cstdlib>
#include <stdexcept>

#include <pwd.h>
#include <unistd.h>

namespace glimmet {

namespace fs = std::filesystem;

fs::path WorldFile::default_path() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (data_home != nullptr && fs::path(data_home).is_absolute()) {
        return fs::path(data_home) / "glimmet" / "world.json";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        // An empty HOME counts as unset. The entry is null for a user the database does not know,
        // and its strings belong to the C library, so pw_dir is not freed here.
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || *home == '\0') {
        throw std::runtime_error("cannot tell where to keep the world: neither XDG_DATA_HOME nor HOME is set");
    }
    return fs::path(home) / ".local" / "share" / "glimmet" / "world.json";
}

}  // namespace glimmet
