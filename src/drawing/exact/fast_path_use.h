// Exact shortcuts for blits the game repeats every frame. Each gives SDL's own
// pixels or, when it cannot promise that, draws nothing and returns false;
// GLIMMET_FAST_PATHS=0 turns them all off.
#pragma once

namespace glimmet {

// How often each shortcut has drawn, so tests can tell it was not skipped.
struct FastPathUse {
    long veiled_layers = 0;
    long refills = 0;
    long cutouts = 0;            // opaque pixels of leaves and trees copied in place of SDL's blend
    long damaged_frames = 0;     // frames drawn and presented only where they changed
    long blocks_from_index = 0;  // frames that found their blocks through the grid index
};
FastPathUse& fast_path_use();

}  // namespace glimmet
