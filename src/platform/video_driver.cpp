/*
 * Compares the running or requested driver's name with the two headless ones; no name at all
 * counts as not headless.
 */
#include "platform/video_driver.h"

#include <SDL.h>

#include <cstring>

namespace glimmet {

namespace {

bool headless(const char* driver) {
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

bool on_headless_video_driver() { return headless(SDL_GetCurrentVideoDriver()); }

bool headless_video_driver_asked() { return headless(SDL_GetHint(SDL_HINT_VIDEODRIVER)); }

}  // namespace glimmet
