#include "save/world_file.h"

#include "save/atomic_replace.h"
#include "save/date_suffix.h"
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

#include <sys/stat.h>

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

using posix_io::is_there;

// The first of name, name-2, name-3… that is free, so that no advice overwrites a file.
fs::path free_name(const fs::path& name) {
    fs::path free = name;
    for (int n = 2; is_there(free); ++n) {
        // Appended, not "-" + to_string(n): GCC 12 at -O3 warns falsely (-Wrestrict) on that.
        std::string suffix = "-";
        suffix += std::to_string(n);
        free = with_suffix(name, suffix.c_str());
    }
    return free;
}

// "world.json.bak.2026-05-04-183000": when the file was last written, in local
// time; "world.json.bak-2" for a time that reads as no date.
fs::path dated_name(const fs::path& file) {
    const auto about = posix_io::status_of(file);
    const std::time_t written = about ? about->st_mtime : std::time(nullptr);
    return free_name(with_suffix(file, date_suffix(written).c_str()));
}

// "world.json" -> "world-2.json", the first such name free with its lock file.
fs::path beside_name(const fs::path& file) {
    for (int n = 2;; ++n) {
        fs::path name = file;
        name.replace_filename(file.stem().string() + "-" + std::to_string(n) + file.extension().string());
        if (!is_there(name) && !is_there(with_suffix(name, ".lock"))) {
            return name;
        }
    }
}

bool is_plain_file(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(file, error));
}

// The player took the write permission away: the file is theirs to keep as it is.
bool made_read_only(const fs::path& file) {
    const auto about = posix_io::status_of(file);
    return about && S_ISREG(about->st_mode) && (about->st_mode & S_IWUSR) == 0;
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
    if (!lock_.held()) {
        start_notes_.push_back("the world " + quoted(given_) +
                               " cannot be locked against other games, since its folder cannot be written; it is "
                               "locked as soon as the folder can be");
    }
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
        if (world && made_read_only(path_)) {
            read_only_ = true;
            start_notes_.push_back("the world " + quoted(given_) +
                                   " is read-only: it is played, but no change is saved");
        }
        return world;
    } catch (const BadWorld& error) {
        std::string message = "the world " + quoted(given_) + " is refused: " + error.what() + "; it is left as it was";
        // Moving a file is advice only for a plain file in the player's own folder.
        if (!is_plain_file(path_) || !posix_io::owned_by_me(folder_of(path_))) {
            throw BadWorld(message);
        }
        message += ". ";
        const std::string away =
            std::string(move_command) + " " + quoted(path_) + " " + quoted(free_name(with_suffix(path_, ".refused")));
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
    if (!is_there(left)) {
        return;
    }
    if (same_content(left, path_) || !is_good_world(left, rules)) {
        posix_io::remove_quietly(left);
        return;
    }
    try {
        posix_io::rename_over(left, backup_);
    } catch (const std::system_error& error) {
        left_backup_stuck_ = true;
        start_notes_.push_back("the backup left by a save that stopped midway, " + quoted(left) +
                               ", could not be put in place as " + quoted(backup_) + ": " + error.code().message() +
                               "; it is kept under that name, and the backup is not renewed while it is there");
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
    if (!is_there(backup_)) {
        backup_is_of_this_world_ = true;
        return std::nullopt;
    }
    const fs::path aside = dated_name(backup_);
    posix_io::rename_over(backup_, aside);
    // Only once it has its own name: until then a save must not replace it.
    backup_is_of_this_world_ = true;
    std::string note =
        "the backup " + quoted(backup_) + " was of another world than this one, so it is kept as " + quoted(aside);
    try {
        posix_io::fsync_folder(folder_of(backup_));
    } catch (const std::system_error& error) {
        // The save flushes the folder again once its world is in place.
        note += ", though the folder could not be flushed yet: " + error.code().message();
    }
    return note;
}

// The lock this game holds must still be the one at the lock file's path: one
// removed, or made anew by another game after the folder went, is taken again,
// or, where another game holds it now, this game's meadow goes beside that world.
std::optional<std::string> WorldFile::keep_the_lock() {
    const fs::path lock_file = with_suffix(path_, ".lock");
    if (lock_.held_at(lock_file)) {
        return std::nullopt;
    }
    try {
        lock_ = WorldLock(lock_file, given_);
    } catch (const WorldInUse&) {
        return move_beside();
    }
    return std::nullopt;
}

std::string WorldFile::move_beside() {
    const fs::path taken = given_;
    const fs::path mine = beside_name(path_);
    lock_ = WorldLock(with_suffix(mine, ".lock"), mine);
    given_ = mine;
    path_ = mine;
    backup_ = with_suffix(mine, ".bak");
    current_is_good_ = false;
    backup_is_of_this_world_ = true;
    left_backup_stuck_ = false;
    return "another game now holds the world " + quoted(taken) + ", so this game's meadow is kept beside it as " +
           quoted(mine);
}

std::vector<std::string> WorldFile::save(const WorldRecord& world) {
    std::vector<std::string> notes;
    if (read_only_) {
        return notes;
    }
    std::optional<LateFailure> late;
    try {
        // Made again if it went during play, as at start-up; a failure to make it shows in the write.
        std::error_code ignored;
        fs::create_directories(folder_of(path_), ignored);
        if (auto note = keep_the_lock()) {
            notes.push_back(std::move(*note));
        }
        if (current_is_good_ && !backup_is_of_this_world_) {
            if (auto note = keep_other_backup_aside()) {
                notes.push_back(std::move(*note));
            }
        }
        const bool with_backup = current_is_good_ && !left_backup_stuck_;
        late = replace_atomically(path_, format_world(world), with_backup ? &backup_ : nullptr);
    } catch (const std::runtime_error& error) {
        // What was done before the failure is still true, and said in the same line.
        std::string done;
        for (const std::string& note : notes) {
            done += "; " + note;
        }
        throw SaveFailed("could not save the world to " + quoted(given_) + ": " + error.what() + done);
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
