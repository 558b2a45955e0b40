#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace glimmet {

// What failed once the new text was in place: target holds it all the same.
struct LateFailure {
    const char* step;  // "the folder could not be flushed" or "the backup could not be renewed"
    std::error_code reason;
    bool backup_renewed = false;  // only the last flush failed
};

// Puts text at target so that, at every instant and after any crash, target is
// either its old content or the new one in full: the text goes to a temporary
// file beside it, with the old file's mode and owner, is synced, and is renamed
// over the old file; then the folder is synced. With a backup the old file
// becomes backup, but only once the new one is in place. Throws std::system_error
// when target still holds the old content (or its mode cannot be learnt), leaving target, backup and no
// temporary file behind; gives what failed after that, if anything did.
std::optional<LateFailure> replace_atomically(const std::filesystem::path& target, std::string_view text,
                                              const std::filesystem::path* backup);

}  // namespace glimmet
