#pragma once

#include "drawing/exact/veil_blend.h"

#include <array>

namespace glimmet {

// What this SDL's blend gives in the game's own cases, learned from a few probe
// blits: SDL 2.26, 2.32 and SDL 3 round and fill the unused byte each their own
// way, and a shortcut may only stand in for SDL where it gives SDL's pixels.
struct SdlBlend {
    // A black ARGB8888 veil of each alpha blended onto RGB888.
    std::array<VeilRounding, 256> veil{};
    // An opaque pixel written as it is and a transparent one left alone, onto
    // the opaque and the alpha formats.
    bool copies_cutouts_onto_opaque = false;
    bool copies_cutouts_onto_alpha = false;
};

// Learned on the first call and kept; the game calls it at start-up, so that no
// frame pays for the probes.
const SdlBlend& sdl_blend();
bool sdl_blend_learned();

// The probes themselves, for the tests that check what they learn.
SdlBlend probe_sdl_blend();

}  // namespace glimmet
