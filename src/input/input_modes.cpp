// The world's three input modes; exactly one runs in each frame.
#include "input/controllers.h"
#include "input/debounce.h"
#include "input/keyboard_mouse.h"
#include "world/glimmet.h"

#include <ostream>

namespace glimmet {

void Glimmet::normal_keys() {
    walk_by_keys(*this);
    step_hot_bar_by_keys(*this);
    handle_play_events(*this);
    keyboard_toggles_of_play(*this);
    controller_pass_of_play(*this);
}

void Glimmet::inventory_keys() {
    // Controllers come and go in every mode, so none is lost or left dead behind an overlay.
    register_all_controllers(*this);
    if (joysticks.empty() && debounce_toggle(keys.held(SDLK_e), inventory_open_debounce)) {
        inventory_menu.is_open = !inventory_menu.is_open;
    }
    controller_pass_of_inventory(*this);
}

void Glimmet::main_keys() {
    register_all_controllers(*this);
    if (joysticks.empty() && debounce_toggle(keys.held(SDLK_ESCAPE), main_open_debounce)) {
        trace() << "opens\n";
        main_menu.is_open = !main_menu.is_open;
    }
    controller_pass_of_menu(*this);
}

}  // namespace glimmet
