#include "platform/video_driver.h"

#include <SDL.h>

#include <cstring>

namespace glimmet {

bool on_headless_video_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace glimmet
