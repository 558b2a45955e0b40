// Input: the three input modes with their debounce flags, and game controllers.
#pragma once

#include <SDL.h>

namespace glimmet {

class Glimmet;

// The player's step this frame: 500 px per second of frame time.
double walking_step(const Glimmet& world);

void walk_by_keys(Glimmet& world);
void step_hot_bar_by_keys(Glimmet& world);
// Wheel, mouse presses and controller hot-plugging, in order of arrival.
void handle_play_events(Glimmet& world);
// Escape, E and F3 while no controller is registered.
void keyboard_toggles_of_play(Glimmet& world);

}  // namespace glimmet
