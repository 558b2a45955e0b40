#pragma once

#include <SDL.h>

namespace glimmet {

class Glimmet;

// Opens a controller on its added event and closes it on its removed event;
// other events and unknown instance ids change nothing.
void register_controllers(Glimmet& world, const SDL_Event& event);
void register_all_controllers(Glimmet& world);

// The controllers' share of each input mode.
void controller_pass_of_play(Glimmet& world);
void controller_pass_of_inventory(Glimmet& world);
void controller_pass_of_menu(Glimmet& world);

// Whether an axis reading lies beyond the dead zone.
bool beyond_dead_zone(double reading);

}  // namespace glimmet
