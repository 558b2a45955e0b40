/*
 * Turns a failure to get a screen into one exception whose text fits the cause. The causes are
 * tested in a fixed order: asked-for drivers none of which SDL has, a display variable that is set
 * and whose driver was open to use, no display variable at all, and last a plain SDL failure. Each
 * step relies on the earlier ones not having thrown, so their order matters.
 */
#include "platform/screen_failure.h"

#include "platform/sdl_handles.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace glimmet {

namespace {

// Unset and set to nothing both come back as "", so callers need only test for empty.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Driver names are matched without regard to case, as SDL matches them.
bool holds(const std::vector<std::string>& names, const std::string& driver) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return SDL_strcasecmp(name.c_str(), driver.c_str()) == 0; });
}

// SDL_VIDEODRIVER may name several drivers, separated by commas, to be tried in turn.
std::vector<std::string> drivers_asked_for() {
    std::vector<std::string> names;
    std::istringstream list(environment("SDL_VIDEODRIVER"));
    for (std::string name; std::getline(list, name, ',');) {
        // "x11,,wayland" gives two names; a value of nothing but commas gives none and so counts
        // as not asked.
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<std::string> drivers_of_sdl() {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(std::max(SDL_GetNumVideoDrivers(), 0)));
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        names.emplace_back(SDL_GetVideoDriver(i));
    }
    return names;
}

bool sdl_has(const std::string& driver) { return holds(drivers_of_sdl(), driver); }

// With none asked for, SDL tries every driver it has.
bool tried(const std::vector<std::string>& asked, const std::string& driver) {
    return asked.empty() || holds(asked, driver);
}

std::string joined(const std::vector<std::string>& names, const std::string& between) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : between) + name;
    }
    return text;
}

}  // namespace

void fail_without_screen(const std::string& account) {
    const std::vector<std::string> asked = drivers_asked_for();
    // One known name is enough to get past this: "foo,x11" goes on to the display checks.
    if (!asked.empty() && std::none_of(asked.begin(), asked.end(), sdl_has)) {
        throw StartupError("SDL_VIDEODRIVER names \"" + joined(asked, ",") +
                           "\", which is no video driver SDL has; it has " + joined(drivers_of_sdl(), ", "));
    }
    const std::string x_display = environment("DISPLAY");
    const std::string wayland_display = environment("WAYLAND_DISPLAY");
    std::vector<std::string> named;
    // A display is blamed only if its driver was among those tried: with wayland alone asked for,
    // a set DISPLAY is not named.
    if (!x_display.empty() && tried(asked, "x11")) {
        named.push_back("display " + x_display);
    }
    if (!wayland_display.empty() && tried(asked, "wayland")) {
        named.push_back("Wayland display " + wayland_display);
    }
    if (!named.empty()) {
        throw NoDisplay("no display: cannot open " + joined(named, " or ") + "; " + account);
    }
    if (x_display.empty() && wayland_display.empty()) {
        throw NoDisplay("no display: " + account + "; set DISPLAY or WAYLAND_DISPLAY");
    }
    // Reached when a display variable is set but no asked driver uses it, such as DISPLAY=:0 with
    // "dummy".
    fail("cannot start SDL", account.c_str());
}

}  // namespace glimmet
