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

std::optional<struct stat> status_of(const std::filesystem::path& file) {
    struct stat about {};
    if (::stat(file.c_str(), &about) != 0) {
        return std::nullopt;
    }
    return about;
}

bool is_there(const std::filesystem::path& file) {
    struct stat about {};
    return ::lstat(file.c_str(), &about) == 0;
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto about_a = status_of(a);
    const auto about_b = status_of(b);
    return about_a && about_b && about_a->st_dev == about_b->st_dev && about_a->st_ino == about_b->st_ino;
}

void rename_over(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        fail_with_errno();
    }
}

void second_name(const std::filesystem::path& file, const std::filesystem::path& name) {
    remove_quietly(name);
    if (::link(file.c_str(), name.c_str()) == 0) {
        return;
    }
    if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP && errno != ENOSYS) {
        fail_with_errno();
    }
    const UniqueFd fd(open_to_read(file));
    struct stat old {};
    if (!fd.valid() || ::fstat(fd.get(), &old) != 0) {
        fail_with_errno();
    }
    // With the old file's mode: a private world keeps a private backup.
    write_synced(name, read_all(fd.get(), static_cast<std::size_t>(-1)), &old);
}

std::optional<std::tm> local_time(std::time_t when) {
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr) {
        return std::nullopt;
    }
    return local;
}

}  // namespace glimmet::posix_io
