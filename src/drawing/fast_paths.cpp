/*
 * Holds one process-wide switch, set from the environment at its first use and afterwards by the
 * setter.
 */
#include "drawing/fast_paths.h"

#include <cstdlib>
#include <cstring>

namespace glimmet {

namespace {

bool from_environment() {
    const char* value = std::getenv("GLIMMET_FAST_PATHS");
    // Only the exact text "0" turns it off.
    return value == nullptr || std::strcmp(value, "0") != 0;
}

bool& switch_state() {
    static bool on = from_environment();
    return on;
}

}  // namespace

bool fast_paths() { return switch_state(); }

void set_fast_paths(bool on) { switch_state() = on; }

}  // namespace glimmet
