#pragma once

#include <filesystem>
#include <string>

namespace glimmet {

// A path as one shell word on one line: '…' as a rule, $'…' with its control
// characters spelled out when it holds any, so that no path breaks a message's
// one line and every suggested command can be pasted as it stands.
std::string quoted(const std::filesystem::path& path);

}  // namespace glimmet
