#include "save/posix_io.h"

#include "save/unique_fd.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmet::posix_io {

void fail_with_errno() { throw std::system_error(errno, std::generic_category()); }

void write_synced(const std::filesystem::path& file, std::string_view text, const struct stat* like) {
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        fail_with_errno();
    }
    if (like != nullptr) {
        // Only root may give a file away; anyone else keeps their own. The owner goes
        // first, since a change of owner clears the set-id bits.
        if (::fchown(fd.get(), like->st_uid, like->st_gid) != 0 && errno != EPERM) {
            fail_with_errno();
        }
        if (::fchmod(fd.get(), like->st_mode & 07777) != 0) {
            fail_with_errno();
        }
    }
    while (!text.empty()) {
        const ssize_t written = ::write(fd.get(), text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail_with_errno();
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(fd.get()) != 0) {
        fail_with_errno();
    }
    // Some file systems report a lost write only when the file is closed.
    if (::close(fd.release()) != 0) {
        fail_with_errno();
    }
}

std::string read_all(int fd, std::size_t most) {
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail_with_errno();
        }
        if (got == 0) {
            return text;
        }
        if (text.size() + static_cast<std::size_t>(got) > most) {
            throw std::system_error(std::make_error_code(std::errc::file_too_large));
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

void fsync_folder(const std::filesystem::path& folder) {
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        fail_with_errno();
    }
    // A file system that cannot sync a folder says so with EINVAL; its renames are
    // then as safe as it makes them.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        fail_with_errno();
    }
}

int open_to_read(const std::filesystem::path& file) noexcept {
    return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
}

bool same_file(int fd, const std::filesystem::path& path) noexcept {
    struct stat held {};
    struct stat there {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
}

bool owned_by_me(const std::filesystem::path& folder) noexcept {
    struct stat about {};
    return ::stat(folder.c_str(), &about) == 0 && about.st_uid == ::geteuid();
}

void remove_quietly(const std::filesystem::path& file) noexcept { ::unlink(file.c_str()); }

}  // namespace glimmet::posix_io
