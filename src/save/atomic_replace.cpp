#include "save/atomic_replace.h"

#include "save/posix_io.h"
#include "save/sibling_paths.h"
#include "save/unique_fd.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmet {

namespace fs = std::filesystem;

namespace {

// A second name for the old file, without touching the file itself; a copy where
// the file system has no hard links.
void keep_old_as(const fs::path& old_file, const fs::path& kept) {
    posix_io::remove_quietly(kept);
    if (::link(old_file.c_str(), kept.c_str()) == 0) {
        return;
    }
    if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP && errno != ENOSYS) {
        posix_io::fail_with_errno();
    }
    const UniqueFd fd(posix_io::open_to_read(old_file));
    struct stat old {};
    if (!fd.valid() || ::fstat(fd.get(), &old) != 0) {
        posix_io::fail_with_errno();
    }
    // With the old file's mode: a private world keeps a private backup.
    posix_io::write_synced(kept, posix_io::read_all(fd.get(), static_cast<std::size_t>(-1)), &old);
}

}  // namespace

std::optional<LateFailure> replace_atomically(const fs::path& target, std::string_view text, const fs::path* backup) {
    const fs::path fresh = with_suffix(target, ".tmp");
    const fs::path old_kept = backup != nullptr ? with_suffix(*backup, ".tmp") : fs::path();
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        // Written blind, a private world would turn 0644 and lose its backup.
        throw std::system_error(errno, std::generic_category(), "cannot learn the world's mode and state");
    }
    const bool has_old = backup != nullptr && exists;
    try {
        posix_io::write_synced(fresh, text, exists ? &old : nullptr);
        if (has_old) {
            keep_old_as(target, old_kept);
        }
        if (::rename(fresh.c_str(), target.c_str()) != 0) {
            posix_io::fail_with_errno();
        }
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
        posix_io::fsync_folder(folder_of(target));
        if (has_old) {
            step = "the backup could not be renewed";
            if (::rename(old_kept.c_str(), backup->c_str()) != 0) {
                posix_io::fail_with_errno();
            }
            renewed = true;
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
