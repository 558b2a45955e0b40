#pragma once

#include <filesystem>
#include <string>

namespace glimmet {

// The --help text: the options, the controls and where a kept world lives.
std::string usage_text(const std::filesystem::path& default_world);
// The --version line, "glimmet 1.0.0".
std::string version_text();
// Closes the one line that refuses a command line.
inline constexpr const char* usage_hint = "try 'glimmet --help'";

}  // namespace glimmet
