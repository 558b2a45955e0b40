#include "input/controllers.h"

#include "frame/number_text.h"
#include "input/debounce.h"
#include "input/keyboard_mouse.h"
#include "world/glimmet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <utility>

namespace glimmet {

namespace {

constexpr double dead_zone = 0.2;
constexpr double pointer_step = 32;
constexpr int attack_axis = 5;
constexpr int inventory_button = 2;
constexpr int hotbar_back_button = 4;
constexpr int hotbar_forward_button = 5;
constexpr int main_menu_button = 9;

// A toggle counts as held when any registered controller holds its button, so
// one press acts once however many controllers are plugged in.
bool any_holds(const Glimmet& world, int button) {
    return std::any_of(world.joysticks.begin(), world.joysticks.end(),
                       [button](const auto& entry) { return entry.second.button(button); });
}

void toggle_inventory(Glimmet& world) {
    const bool held = world.keys.held(SDLK_e) || any_holds(world, inventory_button);
    if (debounce_toggle(held, world.controller_inventory_open_debounce)) {
        world.inventory_menu.is_open = !world.inventory_menu.is_open;
    }
}

void toggle_main_menu(Glimmet& world) {
    const bool held = world.keys.held(SDLK_ESCAPE) || any_holds(world, main_menu_button);
    if (debounce_toggle(held, world.controller_main_open_debounce)) {
        world.main_menu.is_open = !world.main_menu.is_open;
    }
}

void attack_with(Glimmet& world, Joystick& controller) {
    if (controller.axis(attack_axis) > 0 && world.attack()) {
        controller.rumble(0.1, 0.0, 100);
    }
}

void walk_with(Glimmet& world, const Joystick& controller) {
    const double d = walking_step(world);
    for (int hat = 0; hat < controller.hat_count(); ++hat) {
        const HatPosition position = controller.hat(hat);
        world.x += position.hx * d;
        world.y -= position.hy * d;  // up on the hat is up the screen
    }
    const double across = controller.axis(0);
    if (beyond_dead_zone(across)) {
        world.x += across * d;
    }
    const double along = controller.axis(1);
    if (beyond_dead_zone(along)) {
        world.y += along * d;
    }
}

void move_pointer_with(Glimmet& world, const Joystick& controller) {
    const double a3 = controller.axis(3);
    const double a4 = controller.axis(4);
    const bool moves_x = beyond_dead_zone(a3);
    const bool moves_y = beyond_dead_zone(a4);
    if (!moves_x && !moves_y) {
        return;
    }
    const SDL_Point pointer = world.input().pointer();
    const double px = pointer.x + (moves_x ? a3 * pointer_step : 0.0);
    const double py = pointer.y + (moves_y ? a4 * pointer_step : 0.0);
    // Kept inside the window, so the pointer never gets lost past an edge.
    const int x = std::clamp(truncate(px), 0, world.screen->w - 1);
    const int y = std::clamp(truncate(py), 0, world.screen->h - 1);
    world.input().move_pointer({x, y});
}

// E, Escape and F3 are read through the keyboard flags while no controller is
// registered and through the controller flags while any is. When that changes,
// the flags taking over start from the ones handing over, so a press that has
// already acted does not act again.
void hand_over_toggles(Glimmet& world, bool to_controllers) {
    const auto pairs = {
        std::pair{&Glimmet::inventory_open_debounce, &Glimmet::controller_inventory_open_debounce},
        std::pair{&Glimmet::main_open_debounce, &Glimmet::controller_main_open_debounce},
        std::pair{&Glimmet::debug_open_debounce, &Glimmet::controller_debug_open_debounce},
    };
    for (const auto& [keyboard, controller] : pairs) {
        if (to_controllers) {
            world.*controller = world.*keyboard;
        } else {
            world.*keyboard = world.*controller;
        }
    }
}

}  // namespace

bool beyond_dead_zone(double reading) { return std::abs(reading) > dead_zone; }

void register_controllers(Glimmet& world, const SDL_Event& event) {
    const bool had_controllers = !world.joysticks.empty();
    if (event.type == SDL_JOYDEVICEADDED) {
        // Pulled out again before this frame got to it: nothing to register.
        std::optional<Joystick> controller = Joystick::open(event.jdevice.which);
        if (controller) {
            const SDL_JoystickID id = controller->instance_id();
            world.joysticks.insert_or_assign(id, std::move(*controller));
        }
    } else if (event.type == SDL_JOYDEVICEREMOVED) {
        world.joysticks.erase(event.jdevice.which);
    }
    if (world.joysticks.empty() == had_controllers) {
        hand_over_toggles(world, !had_controllers);
    }
}

void register_all_controllers(Glimmet& world) {
    for (const SDL_Event& event : world.events) {
        register_controllers(world, event);
    }
}

void controller_pass_of_play(Glimmet& world) {
    if (world.joysticks.empty()) {
        return;
    }
    for (auto& [id, controller] : world.joysticks) {
        attack_with(world, controller);
        walk_with(world, controller);
        move_pointer_with(world, controller);
    }
    if (debounce_toggle(any_holds(world, hotbar_back_button), world.controller_hotbar_back_debounce)) {
        // Written before and after the step, as the controller trace has always read.
        world.trace() << 1 << '\n';
        world.hotbar.next(-1);
        world.trace() << world.hotbar_back_debounce << '\n';
    }
    if (debounce_toggle(any_holds(world, hotbar_forward_button), world.controller_hotbar_forward_debounce)) {
        world.hotbar.next(1);
    }
    toggle_inventory(world);
    toggle_main_menu(world);
    if (debounce_toggle(world.keys.held(SDLK_F3), world.controller_debug_open_debounce)) {
        world.debug_menu.is_open = !world.debug_menu.is_open;
    }
}

void controller_pass_of_inventory(Glimmet& world) {
    if (!world.joysticks.empty()) {
        toggle_inventory(world);
    }
}

void controller_pass_of_menu(Glimmet& world) {
    if (!world.joysticks.empty()) {
        toggle_main_menu(world);
    }
}

}  // namespace glimmet
