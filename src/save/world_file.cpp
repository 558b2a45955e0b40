#include "save/world_file.h"

#include "save/atomic_replace.h"
#include "save/posix_io.h"
#include "save/quoted_path.h"
#include "save/sibling_paths.h"
#include "save/unique_fd.h"
#include "save/world_path.h"
#include "world_format/world_limits.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

namespace glimmet {

namespace fs = std::filesystem;

namespace {

// The lock file's path, once the folder it goes in is there.
fs::path lock_file_of(const fs::path& world) {
    const fs::path folder = folder_of(world);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot make the folder " + quoted(folder) + " for the world: " + error.message());
    }
    return with_suffix(world, ".lock");
}

// The first of name, name-2, name-3… that is free, so that no advice overwrites a file.
fs::path free_name(const fs::path& name) {
    fs::path free = name;
    for (int n = 2; posix_io::is_there(free); ++n) {
        // Appended, not "-" + to_string(n): GCC 12 at -O3 warns falsely (-Wrestrict) on that.
        std::string suffix = "-";
        suffix += std::to_string(n);
        free = with_suffix(name, suffix.c_str());
    }
    return free;
}

// "world.json.bak.2026-05-04-183000": when the file was last written, in local time.
fs::path dated_name(const fs::path& file) {
    const auto about = posix_io::status_of(file);
    const std::tm local = posix_io::local_time(about ? about->st_mtime : std::time(nullptr));
    char date[32];
    std::strftime(date, sizeof date, ".%Y-%m-%d-%H%M%S", &local);
    return free_name(with_suffix(file, date));
}

bool same_content(const fs::path& a, const fs::path& b) {
    const auto about_a = posix_io::status_of(a);
    const auto about_b = posix_io::status_of(b);
    if (!about_a || !about_b) {
        return false;
    }
    if (posix_io::same_file(a, b)) {
        return true;
    }
    if (about_a->st_size != about_b->st_size) {
        return false;
    }
    try {
        const UniqueFd fd_a(posix_io::open_to_read(a));
        const UniqueFd fd_b(posix_io::open_to_read(b));
        return fd_a.valid() && fd_b.valid() &&
               posix_io::read_all(fd_a.get(), world_limits::max_file_bytes) ==
                   posix_io::read_all(fd_b.get(), world_limits::max_file_bytes);
    } catch (const std::system_error&) {
        return false;
    }
}

// The world in the file, or what is wrong with it; nullopt when there is no file.
std::optional<WorldRecord> read_world(const fs::path& file, const WorldRules& rules) {
    const UniqueFd fd(posix_io::open_to_read(file));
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

WorldFile::WorldFile(fs::path path)
    : given_(std::move(path)),
      path_(real_world_file(given_)),
      backup_(with_suffix(path_, ".bak")),
      lock_(lock_file_of(path_), given_) {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // A new world left by a game that stopped in the middle of a save, before it was in place.
    posix_io::remove_quietly(with_suffix(path_, ".tmp"));
}

std::optional<WorldRecord> WorldFile::load(const WorldRules& rules) {
    put_left_backup_in_place(rules);
    try {
        std::optional<WorldRecord> world = read_world(path_, rules);
        current_is_good_ = world.has_value();
        backup_is_of_this_world_ = world.has_value();
        return world;
    } catch (const BadWorld& error) {
        const std::string away =
            std::string(move_command) + " " + quoted(path_) + " " + quoted(free_name(with_suffix(path_, ".refused")));
        std::string message =
            "the world " + quoted(given_) + " is refused: " + error.what() + "; it is left as it was. ";
        if (is_good_world(backup_, rules)) {
            message += "To go back to the backup: " + away + " && " + copy_command + " " + quoted(backup_) + " " +
                       quoted(path_) + ". Or to ";
        } else {
            message += "To ";
        }
        message += "start a new meadow, move the file away: " + away;
        throw BadWorld(message);
    }
}

// A save stopped between its two renames leaves the old world under the backup's
// temporary name, the new one already in place: it is the backup now. Stopped
// before, the temporary name is the current world's second one and goes.
void WorldFile::put_left_backup_in_place(const WorldRules& rules) {
    const fs::path left = with_suffix(backup_, ".tmp");
    if (!posix_io::is_there(left)) {
        return;
    }
    if (same_content(left, path_) || !is_good_world(left, rules)) {
        posix_io::remove_quietly(left);
        return;
    }
    try {
        posix_io::rename_over(left, backup_);
    } catch (const std::system_error&) {
        posix_io::remove_quietly(left);
        return;
    }
    try {
        posix_io::fsync_folder(folder_of(backup_));
    } catch (const std::system_error&) {
        // In place all the same; the next save flushes the folder again.
    }
}

// A backup left by a world this game did not load, say before the player moved a
// refused file away, is not this world's to replace: it keeps a name of its own.
std::optional<std::string> WorldFile::keep_other_backup_aside() {
    backup_is_of_this_world_ = true;
    if (!posix_io::is_there(backup_)) {
        return std::nullopt;
    }
    const fs::path aside = dated_name(backup_);
    posix_io::rename_over(backup_, aside);
    posix_io::fsync_folder(folder_of(backup_));
    return "the backup " + quoted(backup_) + " was of another world than this one, so it is kept as " + quoted(aside);
}

std::vector<std::string> WorldFile::save(const WorldRecord& world) {
    std::vector<std::string> notes;
    std::optional<LateFailure> late;
    try {
        // Made again if it went during play, as at start-up, and locked again, since
        // the lock file went with it; a failure to make it shows in the write.
        std::error_code ignored;
        if (fs::create_directories(folder_of(path_), ignored)) {
            lock_ = WorldLock(with_suffix(path_, ".lock"), given_);
        }
        if (current_is_good_ && !backup_is_of_this_world_) {
            if (auto note = keep_other_backup_aside()) {
                notes.push_back(std::move(*note));
            }
        }
        late = replace_atomically(path_, format_world(world), current_is_good_ ? &backup_ : nullptr);
    } catch (const std::system_error& error) {
        throw SaveFailed("could not save the world to " + quoted(given_) + ": " + error.code().message());
    }
    current_is_good_ = true;
    if (late && late->backup_renewed) {
        notes.push_back("the world is saved to " + quoted(given_) + " and its backup renewed, but " + late->step +
                        ": " + late->reason.message());
    } else if (late) {
        notes.push_back("the world is saved to " + quoted(given_) + ", but " + late->step + ": " +
                        late->reason.message() + "; the backup " + quoted(backup_) + " holds an older world");
    }
    return notes;
}

}  // namespace glimmet
