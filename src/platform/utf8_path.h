#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace glimmet {

// Paths cross to SDL, the command line and messages as UTF-8, through char8_t: that
// leaves POSIX's bytes as they are and converts Windows' UTF-16 names both ways, in
// so many words, whatever a C++ library takes narrow strings to be there (GCC's UTF-8,
// others the ANSI code page, which loses letters).
inline std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

inline std::filesystem::path path_of_utf8(std::string_view text) {
    return {std::u8string_view(reinterpret_cast<const char8_t*>(text.data()), text.size())};
}

}  // namespace glimmet
