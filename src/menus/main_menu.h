#pragma once

#include "menus/button.h"
#include "menus/menu.h"

#include <string>

namespace glimmet {

// The overlay the game starts on, with one button: "Start Game", or "Continue"
// once it has been clicked late enough in the run.
class MainMenu : public Menu {
public:
    MainMenu(Glimmet& game, std::string title);

    [[nodiscard]] Button start_button();
    // The same button without the trace line that start_button() writes.
    [[nodiscard]] Button start_button_shape();
    void set_button_text();
    void toggle();
    void _draw() override;  // NOLINT(readability-identifier-naming)

    std::string button_text;
};

}  // namespace glimmet
