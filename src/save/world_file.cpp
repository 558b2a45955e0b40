#include "save/world_file.h"

#include "save/atomic_replace.h"
#include "save/posix_io.h"
#include "save/sibling_paths.h"
#include "save/unique_fd.h"
#include "world_format/world_limits.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmet {

namespace fs = std::filesystem;

namespace {

// The lock file's path, once the folder it goes in is there.
fs::path lock_file_of(const fs::path& world) {
    const fs::path folder = folder_of(world);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot make the folder " + folder.string() + " for the world: " + error.message());
    }
    return with_suffix(world, ".lock");
}

// A path a shell takes as one word.
std::string shell_word(const fs::path& path) {
    std::string word = "'";
    for (const char c : path.string()) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

// The world in the file, or what is wrong with it; nullopt when there is no file.
std::optional<WorldRecord> read_world(const fs::path& file, const WorldRules& rules) {
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throw BadWorld(std::string("cannot be read: ") + std::strerror(errno));
    }
    struct stat about {};
    if (::fstat(fd.get(), &about) != 0) {
        throw BadWorld(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (S_ISDIR(about.st_mode)) {
        throw BadWorld("is a folder, not a world file");
    }
    if (!S_ISREG(about.st_mode)) {
        throw BadWorld("is not a plain file");
    }
    const auto too_big = [] { return BadWorld("the file is over 16 MiB, larger than any world"); };
    if (static_cast<std::uintmax_t>(about.st_size) > world_limits::max_file_bytes) {
        throw too_big();
    }
    std::string text;
    try {
        text = posix_io::read_all(fd.get(), world_limits::max_file_bytes);
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::file_too_large) {
            throw too_big();
        }
        throw BadWorld("cannot be read: " + error.code().message());
    }
    return parse_world(text, rules);
}

bool is_good_world(const fs::path& file, const WorldRules& rules) {
    try {
        return read_world(file, rules).has_value();
    } catch (const BadWorld&) {
        return false;
    }
}

}  // namespace

fs::path WorldFile::default_path() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (data_home != nullptr && fs::path(data_home).is_absolute()) {
        return fs::path(data_home) / "glimmet" / "world.json";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || *home == '\0') {
        throw std::runtime_error("cannot tell where to keep the world: neither XDG_DATA_HOME nor HOME is set");
    }
    return fs::path(home) / ".local" / "share" / "glimmet" / "world.json";
}

WorldFile::WorldFile(fs::path path)
    : path_(std::move(path)), backup_(with_suffix(path_, ".bak")), lock_(lock_file_of(path_), path_) {
    std::signal(SIGXFSZ, SIG_IGN);
    // Left by a game that stopped in the middle of a save.
    posix_io::remove_quietly(with_suffix(path_, ".tmp"));
    posix_io::remove_quietly(with_suffix(backup_, ".tmp"));
}

std::optional<WorldRecord> WorldFile::load(const WorldRules& rules) {
    try {
        std::optional<WorldRecord> world = read_world(path_, rules);
        current_is_good_ = world.has_value();
        return world;
    } catch (const BadWorld& error) {
        std::string message =
            "the world " + path_.string() + " is refused: " + error.what() + "; it is left as it was. ";
        if (is_good_world(backup_, rules)) {
            message += "To go back to the backup: mv " + shell_word(backup_) + " " + shell_word(path_) + ". Or to ";
        } else {
            message += "To ";
        }
        message += "start a new meadow, move the file away: mv " + shell_word(path_) + " " +
                   shell_word(with_suffix(path_, ".refused"));
        throw BadWorld(message);
    }
}

void WorldFile::save(const WorldRecord& world) {
    try {
        replace_atomically(path_, format_world(world), current_is_good_ ? &backup_ : nullptr);
    } catch (const std::system_error& error) {
        throw SaveFailed("could not save the world to " + path_.string() + ": " + error.code().message());
    }
    current_is_good_ = true;
}

}  // namespace glimmet
