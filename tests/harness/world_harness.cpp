/*
 * Drives the game world in tests without a display or sound. The harness makes the scripted input
 * and the manual clock, hands them over to the world and keeps references to them. Calls such as
 * click, wheel and hold just change the input, and nothing happens in the world until frame runs.
 */
#include "harness/world_harness.h"

#include "drawing/surface_pixels.h"

#include <cstdlib>
#include <cstring>
#include <ostream>

namespace glimmet::testing {

std::vector<Uint32> pixels_of(SDL_Surface* surface) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are copied one by one because a surface's pitch may be wider than its pixels.
        std::memcpy(pixels.data() + static_cast<std::ptrdiff_t>(y) * surface->w,
                    static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    }
    const Uint32 shown = shown_bits(surface->format);
    if (shown != 0xffffffffU) {
        for (Uint32& pixel : pixels) {
            pixel &= shown;
        }
    }
    return pixels;
}

std::filesystem::path source_assets() { return GLIMMET_SOURCE_ASSETS; }

void use_headless_drivers() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The dummy video driver never gives a window focus; without this SDL drops joystick input.
    SDL_setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
}

WorldHarness::WorldHarness(const HarnessOptions& options)
    : WorldHarness(options, std::make_unique<ScriptedInput>(), std::make_unique<ManualClock>()) {}

// The references are bound before the pointers are moved away. They stay good because a move
// passes on ownership and leaves the objects where they are.
WorldHarness::WorldHarness(const HarnessOptions& options, std::unique_ptr<ScriptedInput> scripted,
                           std::unique_ptr<ManualClock> manual)
    : input(*scripted), clock(*manual) {
    // Must come before the world is made: SDL reads these variables when it starts its drivers.
    use_headless_drivers();
    // The world gets a pointer to trace, which is declared before world and is therefore destroyed
    // after it.
    FrameSeams frame{std::move(scripted), std::move(manual), &trace};
    world = std::make_unique<Glimmet>(
        options.debug, WorldSeams{std::move(frame), options.assets, options.seed, options.kept, options.keep});
}

void WorldHarness::frame() { world->run_frame(); }

void WorldHarness::frames(int count) {
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

// The key stays down over later frames until release_all_keys.
void WorldHarness::hold(SDL_Keycode key) { input.keys.press(key); }

void WorldHarness::release_all_keys() { input.keys = KeyStates(); }

void WorldHarness::click(int x, int y, Uint8 button, bool keep_held) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    input.queued.push_back(event);
    input.pointer_at = {x, y};
    // With keep_held false the mask is left as it was, so a button held earlier stays held. No
    // release event is queued in either case.
    input.buttons = keep_held ? (input.buttons | SDL_BUTTON(button)) : input.buttons;
}

void WorldHarness::wheel(int amount) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = amount;
    input.queued.push_back(event);
}

void WorldHarness::start_playing() {
    click(960, 325);
    frame();
    // The click left the button held, and the next frame would otherwise see it still down.
    release_mouse();
}

std::vector<std::string> WorldHarness::trace_lines() const {
    std::vector<std::string> lines;
    std::istringstream in(trace.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void WorldHarness::clear_trace() { trace.str(""); }

}  // namespace glimmet::testing

namespace glimmet {

bool operator==(const Colour& a, const Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The int{} casts print channels as numbers; a byte type would print as a character.
std::ostream& operator<<(std::ostream& out, const Colour& colour) {
    return out << "(" << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ", " << int{colour.a}
               << ")";
}

}  // namespace glimmet
