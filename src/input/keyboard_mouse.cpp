#include "input/keyboard_mouse.h"

#include "input/controllers.h"
#include "input/debounce.h"
#include "window/frame_view.h"
#include "world/glimmet.h"

#include <algorithm>

namespace glimmet {

double walking_step(const Glimmet& world) { return 10 * world.speed * world.elapsed; }

void walk_by_keys(Glimmet& world) {
    const double d = walking_step(world);
    const KeyStates& keys = world.keys;
    if (keys.held(SDLK_a) || keys.held(SDLK_LEFT)) {
        world.x -= d;
    }
    if (keys.held(SDLK_d) || keys.held(SDLK_RIGHT)) {
        world.x += d;
    }
    if (keys.held(SDLK_w) || keys.held(SDLK_UP)) {
        world.y -= d;
    }
    if (keys.held(SDLK_s) || keys.held(SDLK_DOWN)) {
        world.y += d;
    }
}

void step_hot_bar_by_keys(Glimmet& world) {
    if (world.keys.held(SDLK_k)) {
        world.hotbar.next(1);
    }
    if (world.keys.held(SDLK_j)) {
        world.hotbar.next(-1);
    }
}

namespace {

// Where a click happened, in frame pixels. A press while another button drags
// outside the window lies off the frame; it acts at the nearest edge.
SDL_Point click_position(const SDL_MouseButtonEvent& button) {
    return {std::clamp(button.x, 0, frame_size.x - 1), std::clamp(button.y, 0, frame_size.y - 1)};
}

}  // namespace

void handle_play_events(Glimmet& world) {
    for (const SDL_Event& event : world.events) {
        if (event.type == SDL_MOUSEWHEEL) {
            world.hotbar.next(event.wheel.y);
        } else if (event.type == SDL_MOUSEBUTTONDOWN) {
            // The event's own button counts as held: a click released within the
            // same frame still chops or builds.
            // Button 0 and buttons past 32 have no bit in the mask (SDL_BUTTON() of them is undefined).
            const unsigned button = event.button.button;
            const Uint32 pressed = button >= 1 && button <= 32 ? Uint32{1} << (button - 1) : 0;
            const Uint32 held = world.input().mouse_buttons() | pressed;
            const SDL_Point at = click_position(event.button);
            if ((held & SDL_BUTTON_LMASK) != 0) {
                world.attack_at(at);
            }
            if ((held & SDL_BUTTON_RMASK) != 0) {
                world.place_block_at(at);
            }
        } else {
            register_controllers(world, event);
        }
    }
}

void keyboard_toggles_of_play(Glimmet& world) {
    if (!world.joysticks.empty()) {
        return;
    }
    if (debounce_toggle(world.keys.held(SDLK_ESCAPE), world.main_open_debounce)) {
        world.main_menu.is_open = !world.main_menu.is_open;
    }
    if (debounce_toggle(world.keys.held(SDLK_e), world.inventory_open_debounce)) {
        world.inventory_menu.is_open = !world.inventory_menu.is_open;
    }
    if (debounce_toggle(world.keys.held(SDLK_F3), world.debug_open_debounce)) {
        world.debug_menu.is_open = !world.debug_menu.is_open;
    }
}

}  // namespace glimmet
