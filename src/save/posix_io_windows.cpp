#include "save/posix_io.h"

#include "save/unique_fd.h"
#include "save/windows_faults.h"

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace glimmet {

namespace windows_faults {

namespace {

struct Counts {
    std::atomic<int> calls{0};
    std::atomic<int> failing{0};
};

Counts& counts() {
    static Counts kept;
    return kept;
}

}  // namespace

void fail_call(int nth) {
    counts().calls = 0;
    counts().failing = nth;
}

int calls_made() { return counts().calls; }

bool refused() {
    if (++counts().calls != counts().failing) {
        return false;
    }
    ::SetLastError(ERROR_WRITE_FAULT);
    return true;
}

}  // namespace windows_faults

namespace posix_io {

namespace {

using windows_faults::refused;

[[noreturn]] void fail_with_last_error() {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
}

// Owns one Windows file handle.
class UniqueHandle {
public:
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    ~UniqueHandle() {
        if (valid()) {
            ::CloseHandle(handle_);
        }
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&&) = delete;
    UniqueHandle& operator=(UniqueHandle&&) = delete;

    [[nodiscard]] HANDLE get() const { return handle_; }
    [[nodiscard]] bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

}  // namespace

void fail_with_errno() { throw std::system_error(errno, std::generic_category()); }

// Windows has no mode or owner to copy; what it has, the read-only attribute, the fresh
// file takes from like, as a POSIX file takes its mode.
void write_synced(const std::filesystem::path& file, std::string_view text, const struct stat* like) {
    UniqueHandle handle(refused() ? INVALID_HANDLE_VALUE
                                  : ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid()) {
        fail_with_last_error();
    }
    while (!text.empty()) {
        constexpr std::size_t most = 1U << 30;
        DWORD written = 0;
        const auto size = static_cast<DWORD>(text.size() < most ? text.size() : most);
        if (refused() || ::WriteFile(handle.get(), text.data(), size, &written, nullptr) == 0) {
            fail_with_last_error();
        }
        text.remove_prefix(written);
    }
    if (refused() || ::FlushFileBuffers(handle.get()) == 0) {
        fail_with_last_error();
    }
    if (refused() || ::CloseHandle(handle.release()) == 0) {
        fail_with_last_error();
    }
    const bool read_only = like != nullptr && (like->st_mode & _S_IWRITE) == 0;
    if (read_only && (refused() || ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY) == 0)) {
        fail_with_last_error();
    }
}

// Windows cannot flush a folder; the replace's MOVEFILE_WRITE_THROUGH flushes the rename itself.
void fsync_folder(const std::filesystem::path& /*folder*/) {}

void remove_quietly(const std::filesystem::path& file) noexcept { ::DeleteFileW(file.c_str()); }

// Windows opens a pipe or a device without waiting, and follows no link of the POSIX kind.
int open_to_read(const std::filesystem::path& file) noexcept {
    return ::_wopen(file.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

// The same volume and file index: the file is still the one at the path.
bool same_file(int fd, const std::filesystem::path& path) noexcept {
    // The C library hands out the descriptor's handle as an integer.
    auto* const held = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
    BY_HANDLE_FILE_INFORMATION held_info{};
    if (held == INVALID_HANDLE_VALUE || ::GetFileInformationByHandle(held, &held_info) == 0) {
        return false;
    }
    HANDLE const there = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (there == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION there_info{};
    const bool same = ::GetFileInformationByHandle(there, &there_info) != 0 &&
                      there_info.dwVolumeSerialNumber == held_info.dwVolumeSerialNumber &&
                      there_info.nFileIndexHigh == held_info.nFileIndexHigh &&
                      there_info.nFileIndexLow == held_info.nFileIndexLow;
    ::CloseHandle(there);
    return same;
}

// A player's folders under their profile are theirs; Windows keeps other users out of them.
bool owned_by_me(const std::filesystem::path& /*folder*/) noexcept { return true; }

std::optional<struct stat> status_of(const std::filesystem::path& file) {
    struct _stat64 wide {};
    if (::_wstat64(file.c_str(), &wide) != 0) {
        return std::nullopt;
    }
    struct stat about {};
    about.st_mode = wide.st_mode;
    about.st_size = static_cast<decltype(about.st_size)>(wide.st_size);
    about.st_mtime = static_cast<decltype(about.st_mtime)>(wide.st_mtime);
    return about;
}

bool is_there(const std::filesystem::path& file) {
    return ::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// Windows replaces no read-only file: its attribute is taken off first, and put back
// when the replace fails. The file that replaces it has taken the attribute already.
void rename_over(const std::filesystem::path& from, const std::filesystem::path& to) {
    const DWORD attributes = ::GetFileAttributesW(to.c_str());
    const bool read_only = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (read_only && (refused() || ::SetFileAttributesW(to.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) == 0)) {
        fail_with_last_error();
    }
    if (refused() || ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        const DWORD code = ::GetLastError();
        if (read_only) {
            ::SetFileAttributesW(to.c_str(), attributes);
        }
        ::SetLastError(code);
        fail_with_last_error();
    }
}

void second_name(const std::filesystem::path& file, const std::filesystem::path& name) {
    remove_quietly(name);
    if (!refused() && ::CreateHardLinkW(name.c_str(), file.c_str(), nullptr) != 0) {
        return;
    }
    const DWORD code = ::GetLastError();
    // FAT and network shares have no hard links: the backup is then a copy.
    if (code != ERROR_INVALID_FUNCTION && code != ERROR_NOT_SUPPORTED && code != ERROR_TOO_MANY_LINKS) {
        fail_with_last_error();
    }
    const UniqueFd fd(open_to_read(file));
    if (!fd.valid()) {
        fail_with_errno();
    }
    write_synced(name, read_all(fd.get(), static_cast<std::size_t>(-1)));
}

std::optional<std::tm> local_time(std::time_t when) {
    std::tm local{};
    if (::localtime_s(&local, &when) != 0) {
        return std::nullopt;
    }
    return local;
}

}  // namespace posix_io

}  // namespace glimmet
