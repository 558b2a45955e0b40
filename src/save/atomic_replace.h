#pragma once

#include <filesystem>
#include <string_view>

namespace glimmet {

// Puts text at target so that, at every instant and after any crash, target is
// either its old content or the new one in full: the text goes to a temporary
// file beside it, is synced, and is renamed over the old file; then the folder is
// synced. With keep_backup the old file becomes backup, but only once the new one
// is in place. On failure throws std::system_error and leaves target, backup and
// no temporary file behind.
void replace_atomically(const std::filesystem::path& target, std::string_view text,
                        const std::filesystem::path* backup);

}  // namespace glimmet
