#pragma once

#include <string>
#include <vector>

namespace glimmet {

// A player who starts the game from the desktop's menu reads no standard error:
// where there is a real display, the line that ended start-up also shows in a
// message box, and this returns once the player has closed it. The box is the
// game's own window, or SDL's message box where that one cannot be shown.
void show_failure_box(const std::string& line);

// The line as the box shows it: broken between words into lines of at most 72
// characters, a longer word cut across lines, and at most 24 lines, the last
// marked when more was cut, so that the box fits any screen.
std::string box_text(const std::string& line);
// The same lines, one string each.
std::vector<std::string> box_lines(const std::string& line);

}  // namespace glimmet
