#pragma once

#include "menus/menu.h"

#include <string>
#include <vector>

namespace glimmet {

// Seven live diagnostic lines over the undimmed scene.
class DebugMenu : public Menu {
public:
    explicit DebugMenu(Glimmet& game);

    [[nodiscard]] std::vector<std::string> lines() const;
    void _draw() override;  // NOLINT(readability-identifier-naming)

    static constexpr int first_line_y = 35;
    static constexpr int line_spacing = 15;
};

}  // namespace glimmet
