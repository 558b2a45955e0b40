/*
 * Replaces a file in two phases, divided by the rename of the fresh file over target. A failure up
 * to that rename removes the temporary files and throws; a later one is returned, since the new
 * text already stands at target. The old file gets its second name in the first phase and becomes
 * the backup in the second.
 */
#include "save/atomic_replace.h"

#include "save/posix_io.h"
#include "save/sibling_paths.h"

#include <cerrno>
#include <system_error>

namespace glimmet {

namespace fs = std::filesystem;

std::optional<LateFailure> replace_atomically(const fs::path& target, std::string_view text, const fs::path* backup) {
    const fs::path fresh = with_suffix(target, ".tmp");
    const fs::path old_kept = backup != nullptr ? with_suffix(*backup, ".tmp") : fs::path();
    const std::optional<struct stat> old = posix_io::status_of(target);
    if (!old && errno != ENOENT) {
        // Written blind, a private world would turn 0644 and lose its backup.
        throw std::system_error(errno, std::generic_category(), "cannot learn the world's mode and state");
    }
    const bool has_old = backup != nullptr && old.has_value();
    try {
        posix_io::write_synced(fresh, text, old ? &*old : nullptr);
        if (has_old) {
            // Done before the rename below, after which target no longer leads to the old content.
            posix_io::second_name(target, old_kept);
        }
        posix_io::rename_over(fresh, target);
    } catch (const std::system_error&) {
        posix_io::remove_quietly(fresh);
        if (has_old) {
            posix_io::remove_quietly(old_kept);
        }
        throw;
    }
    const char* step = "the folder could not be flushed";
    bool renewed = false;
    try {
        // Flushed before the backup is touched, so that the older backup is not given up while the
        // new file's rename may still be lost in a crash.
        posix_io::fsync_folder(folder_of(target));
        if (has_old) {
            step = "the backup could not be renewed";
            posix_io::rename_over(old_kept, *backup);
            renewed = true;
            // Set back for the second flush: if that one throws, the caller gets this step with
            // renewed true.
            step = "the folder could not be flushed";
            posix_io::fsync_folder(folder_of(*backup));
        }
    } catch (const std::system_error& error) {
        if (has_old) {
            posix_io::remove_quietly(old_kept);
        }
        return LateFailure{step, error.code(), renewed};
    }
    return std::nullopt;
}

}  // namespace glimmet
