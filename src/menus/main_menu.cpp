/*
 * Draws one horizontally centred button on the overlay and passes toggle() as its click action.
 * The button is built anew from button_text at each draw, so a changed label shows at the next
 * one.
 */
#include "menus/main_menu.h"

#include "world/glimmet.h"

#include <ostream>

namespace glimmet {

MainMenu::MainMenu(Glimmet& game, std::string title) : Menu(game, std::move(title)) { set_button_text(); }

Button MainMenu::start_button() {
    game->trace() << game->frames << '\n';
    return start_button_shape();
}

Button MainMenu::start_button_shape() {
    constexpr double width = 200;
    constexpr double height = 50;
    const double x = game->screen->w / 2.0 - width / 2;
    return {*game, surf.get(), button_text, x, 300, width, height, [this] { toggle(); }};
}

// Frames 0 to 99 give the first label, 100 onward the second; passing frames alone do not change
// it until this runs again.
void MainMenu::set_button_text() { button_text = game->frames < 100 ? "Start Game" : "Continue"; }

void MainMenu::toggle() {
    set_button_text();
    is_open = !is_open;
}

void MainMenu::_draw() { start_button().draw(); }

}  // namespace glimmet
