#pragma once

#include <filesystem>

namespace glimmet {

// "world.json" + ".bak": a file beside another, named after it.
inline std::filesystem::path with_suffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path changed = file;
    changed += suffix;
    return changed;
}

inline std::filesystem::path folder_of(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace glimmet
