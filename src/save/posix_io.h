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

// Removes the file if it is there.
void remove_quietly(const std::filesystem::path& file) noexcept;

// A descriptor open for reading in binary, or -1 with errno set.
int open_to_read(const std::filesystem::path& file);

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

std::tm local_time(std::time_t when);

}  // namespace glimmet::posix_io
