#pragma once

#include <string>

namespace glimmet {

// Ends start-up when SDL has no screen for the window, with advice that fits the
// cause: a video driver asked for that SDL does not have, a display named in the
// environment that cannot be opened, or no display named at all. `account` is
// what SDL did, in words.
[[noreturn]] void fail_without_screen(const std::string& account);

}  // namespace glimmet
