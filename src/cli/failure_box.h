#pragma once

#include <string>

namespace glimmet {

// A player who starts the game from the desktop's menu reads no standard error:
// where there is a real display, the line that ended start-up also shows in a
// message box, and this returns once the player has closed it.
void show_failure_box(const std::string& line);

}  // namespace glimmet
