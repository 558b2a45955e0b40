#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <sys/stat.h>

// File steps that fail with the system's reason: each throws std::system_error
// carrying errno.
namespace glimmet::posix_io {

[[noreturn]] void fail_with_errno();

// Creates or truncates the file, writes all of text and fsyncs it before closing.
// With like, the file takes that file's permission bits, and its owner and group
// where this process may give them.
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

}  // namespace glimmet::posix_io
