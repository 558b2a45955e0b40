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

// Removes the file if it is there.
void remove_quietly(const std::filesystem::path& file) noexcept;

}  // namespace glimmet::posix_io
