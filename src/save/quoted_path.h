#pragma once

#include <filesystem>
#include <string>

namespace glimmet {

// A path as one shell word on one line, in the shell of the system (POSIX here): '…' as a rule, $'…' with its control
// characters spelled out when it holds any, so that no path breaks a message's
// one line and every suggested command can be pasted as it stands.
std::string quoted(const std::filesystem::path& path);

// The shell's words for the advice that goes with a quoted path: "mv" and "cp -p"
// in a POSIX shell, "move" and "copy" in Windows' cmd (quoted_path_windows.cpp).
extern const char* const move_command;
extern const char* const copy_command;

}  // namespace glimmet
