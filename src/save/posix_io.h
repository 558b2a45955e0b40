#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

// File steps that fail with the system's reason: each throws std::system_error
// carrying errno (POSIX) or the system's error code (Windows, posix_io_windows.cpp).
namespace glimmet::posix_io {

[[noreturn]] void fail_with_errno();

// Creates or truncates the file, writes all of text and fsyncs it before closing.
// With like, the file takes that file's permission bits, and its owner and group
// where this process may give them (POSIX; Windows has neither step).
void write_synced(const std::filesystem::path& file, std::string_view text, const struct stat* like = nullptr);

// The whole file, or throws when it holds more than most bytes.
std::string read_all(int fd, std::size_t most);

void fsync_folder(const std::filesystem::path& folder);

// Opens the file to read without waiting on it: a FIFO or a device answers at
// once, so its type can be checked before anything is read, and a link put in
// its place fails (ELOOP). Invalid with errno set when it cannot be opened.
int open_to_read(const std::filesystem::path& file) noexcept;

// Whether the open file fd is still the one at path (the same inode).
bool same_file(int fd, const std::filesystem::path& path) noexcept;

// Whether this process's user owns the folder, so that advice to move a file in it is the player's to follow.
bool owned_by_me(const std::filesystem::path& folder) noexcept;

// Removes the file if it is there.
void remove_quietly(const std::filesystem::path& file) noexcept;

// What stat says of the file, links followed; nullopt when it cannot be told.
std::optional<struct stat> status_of(const std::filesystem::path& file);

// Something is at the path, be it a dangling link.
bool is_there(const std::filesystem::path& file);

// The two paths name one file.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// Renames over whatever is at to, in one step.
void rename_over(const std::filesystem::path& from, const std::filesystem::path& to);

// A second name for the file, without touching the file itself; a copy where the
// file system has no hard links.
void second_name(const std::filesystem::path& file, const std::filesystem::path& name);

// The time in local time; nullopt where the system cannot read it as a date.
std::optional<std::tm> local_time(std::time_t when);

}  // namespace glimmet::posix_io
