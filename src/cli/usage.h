#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace glimmet {

// The --help text: the options, the controls, where a kept world lives (none
// where no home folder is known) and the exit statuses.
std::string usage_text(const std::optional<std::filesystem::path>& default_world);
// The --version text: "glimmet 1.0.0" first, then the copyright and the licence.
std::string version_text();
// Closes the one line that refuses a command line.
inline constexpr const char* usage_hint = "try 'glimmet --help'";

}  // namespace glimmet
