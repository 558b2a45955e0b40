#include "cli/failure_box.h"

#include "platform/environment.h"
#include "platform/video_driver.h"

#include <SDL.h>

#include <cstddef>

namespace glimmet {

namespace {

// SDL's box is as wide as its longest line, and a refusal's line can be wider than the
// screen: in the box it is broken between words.
constexpr std::size_t box_columns = 72;

[[maybe_unused]] std::string broken_between_words(const std::string& line) {
    std::string text;
    std::size_t column = 0;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) {
            end = line.size();
        }
        const std::size_t length = end - start;
        if (column > 0 && column + 1 + length > box_columns) {
            text += '\n';
            column = 0;
        } else if (column > 0) {
            text += ' ';
            ++column;
        }
        text.append(line, start, length);
        column += length;
        start = end + 1;
    }
    return text;
}

// Windows' own box breaks its text between words to fit; SDL's X11 box does not.
std::string box_text(const std::string& line) {
#ifdef _WIN32
    return line;
#else
    return broken_between_words(line);
#endif
}

// Windows always has its desktop; elsewhere a display is named in the environment.
bool display_to_show_on() {
#ifdef _WIN32
    return true;
#else
    return set_in_environment("DISPLAY") || set_in_environment("WAYLAND_DISPLAY");
#endif
}

}  // namespace

void show_failure_box(const std::string& line) {
    // Headless on purpose, or no display at all: there is nobody to see a box.
    if (headless_video_driver_asked() || !display_to_show_on()) {
        return;
    }
    // Standard error already holds the line: a box that cannot be shown changes nothing.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glimmet", box_text(line).c_str(), nullptr);
}

}  // namespace glimmet
