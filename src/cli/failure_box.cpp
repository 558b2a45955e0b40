#include "cli/failure_box.h"

#include "cli/failure_window.h"
#include "platform/environment.h"
#include "platform/video_driver.h"
#include "world/asset_root.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <exception>

namespace glimmet {

namespace {

// Either box is as wide as its longest line and as tall as its lines, and a
// refusal's line can be wider than the screen; X refuses a window too large to draw.
constexpr std::size_t box_columns = 72;
constexpr std::size_t most_lines = 24;

// The words, each cut into pieces of at most box_columns.
std::vector<std::string> pieces_of(const std::string& line) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string::npos) {
            end = line.size();
        }
        for (std::size_t at = start; at < end; at += box_columns) {
            pieces.push_back(line.substr(at, std::min(box_columns, end - at)));
        }
        start = end + 1;
    }
    return pieces;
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
    try {
        FailureWindow box(box_lines(line), game_font_file(default_asset_root()));
        box.wait_until_closed();
    } catch (const std::exception&) {
        // The own box needs video, a window and the game's font, and any of them may be what
        // failed; SDL's own box needs none of them. Standard error already holds the line:
        // a box that cannot be shown at all changes nothing.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glimmet", box_text(line).c_str(), nullptr);
    }
}

std::vector<std::string> box_lines(const std::string& line) {
    std::vector<std::string> lines{""};
    for (const std::string& piece : pieces_of(line)) {
        std::string& last = lines.back();
        if (last.empty()) {
            last = piece;
        } else if (last.size() + 1 + piece.size() <= box_columns) {
            last += ' ' + piece;
        } else {
            lines.push_back(piece);
        }
    }
    if (lines.size() > most_lines) {
        lines.resize(most_lines);
        std::string& last = lines.back();
        last = last.substr(0, box_columns - 4) + " ...";
    }
    return lines;
}

std::string box_text(const std::string& line) {
    const std::vector<std::string> lines = box_lines(line);
    std::string text = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        text += '\n' + lines[i];
    }
    return text;
}

}  // namespace glimmet
