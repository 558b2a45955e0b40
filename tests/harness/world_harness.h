#pragma once

#include "drawing/surfaces.h"
#include "harness/manual_clock.h"
#include "harness/scripted_input.h"
#include "world/glimmet.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace glimmet::testing {

// Every pixel of a 32-bit surface, row by row, its unused bits cleared.
std::vector<Uint32> pixels_of(SDL_Surface* surface);

// The committed assets in the source tree.
std::filesystem::path source_assets();

// Sets the dummy video and audio drivers unless the environment chose others.
void use_headless_drivers();

struct HarnessOptions {
    std::uint64_t seed = 1;
    bool debug = false;
    std::filesystem::path assets = source_assets();
    std::optional<WorldRecord> kept = {};        // a kept world to restore
    std::function<void(WorldRecord)> keep = {};  // where a kept world's snapshots go
};

// The real world, headless, run one frame at a time with scripted input, a
// manual clock, a fixed seed and captured trace lines.
class WorldHarness {
public:
    explicit WorldHarness(const HarnessOptions& options = {});

    void frame();            // one pass of the frame loop
    void frames(int count);  // several, with the same held keys and buttons

    // Input for the next frame.
    void hold(SDL_Keycode key);
    void release_all_keys();
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT, bool keep_held = true);
    void release_mouse() { input.buttons = 0; }
    void wheel(int amount);
    void point_at(int x, int y) { input.pointer_at = {x, y}; }

    // Clicks "Start Game" and runs that frame, so the next frame is normal play.
    void start_playing();

    [[nodiscard]] std::vector<std::string> trace_lines() const;
    void clear_trace();
    [[nodiscard]] Colour screen_pixel(int x, int y) const { return colour_at(world->screen, x, y); }
    [[nodiscard]] Colour background_pixel(int x, int y) const { return colour_at(world->background.get(), x, y); }

    std::ostringstream trace;
    ScriptedInput& input;
    ManualClock& clock;
    std::unique_ptr<Glimmet> world;

private:
    WorldHarness(const HarnessOptions& options, std::unique_ptr<ScriptedInput> scripted,
                 std::unique_ptr<ManualClock> manual);
};

}  // namespace glimmet::testing

namespace glimmet {

// Beside Colour, so that gtest's assertions find them by argument-dependent lookup.
bool operator==(const Colour& a, const Colour& b);
std::ostream& operator<<(std::ostream& out, const Colour& colour);

}  // namespace glimmet
