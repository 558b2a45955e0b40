#include "save/atomic_replace.h"

#include "save/posix_io.h"
#include "save/sibling_paths.h"
#include "save/unique_fd.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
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
    const UniqueFd fd(::open(old_file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        posix_io::fail_with_errno();
    }
    posix_io::write_synced(kept, posix_io::read_all(fd.get(), static_cast<std::size_t>(-1)));
}

}  // namespace

void replace_atomically(const fs::path& target, std::string_view text, const fs::path* backup) {
    const fs::path fresh = with_suffix(target, ".tmp");
    const fs::path old_kept = backup != nullptr ? with_suffix(*backup, ".tmp") : fs::path();
    bool renamed = false;
    try {
        posix_io::write_synced(fresh, text);
        const bool has_old = backup != nullptr && ::access(target.c_str(), F_OK) == 0;
        if (has_old) {
            keep_old_as(target, old_kept);
        }
        if (::rename(fresh.c_str(), target.c_str()) != 0) {
            posix_io::fail_with_errno();
        }
        renamed = true;
        posix_io::fsync_folder(folder_of(target));
        if (has_old) {
            if (::rename(old_kept.c_str(), backup->c_str()) != 0) {
                posix_io::fail_with_errno();
            }
            posix_io::fsync_folder(folder_of(*backup));
        }
    } catch (const std::system_error&) {
        if (!renamed) {
            posix_io::remove_quietly(fresh);
        }
        if (!old_kept.empty()) {
            posix_io::remove_quietly(old_kept);
        }
        throw;
    }
}

}  // namespace glimmet
