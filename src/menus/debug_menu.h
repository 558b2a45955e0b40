#pragma once

#include "menus/menu.h"

#include <cstddef>
#include <string>
#include <vector>

namespace glimmet {

// Seven live diagnostic lines over the undimmed scene.
class DebugMenu : public Menu {
public:
    explicit DebugMenu(Glimmet& game);

    [[nodiscard]] std::vector<std::string> lines() const;
    void _draw() override;  // NOLINT(readability-identifier-naming)
    // The rows the line at index draws in, whatever it says, across the overlay.
    [[nodiscard]] SDL_Rect line_rows(std::size_t index) const;

    static constexpr int first_line_y = 35;
    static constexpr int line_spacing = 15;
};

}  // namespace glimmet
