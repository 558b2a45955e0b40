#include "cli/failure_box.h"

#include "platform/environment.h"
#include "platform/video_driver.h"

#include <SDL.h>

namespace glimmet {

void show_failure_box(const std::string& line) {
    // Headless on purpose, or no display at all: there is nobody to see a box.
    if (headless_video_driver_asked() || !(set_in_environment("DISPLAY") || set_in_environment("WAYLAND_DISPLAY"))) {
        return;
    }
    // Standard error already holds the line: a box that cannot be shown changes nothing.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Glimmet", line.c_str(), nullptr);
}

}  // namespace glimmet
