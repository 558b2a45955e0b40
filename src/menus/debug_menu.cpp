#include "menus/debug_menu.h"

#include "drawing/surfaces.h"
#include "frame/number_text.h"
#include "world/glimmet.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace glimmet {

namespace {

// Built with append: GCC 12 at -O3 warns falsely (-Wrestrict) on a chain of operator+ here.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

std::string pair_text(SDL_Point point) {
    return joined({"(", std::to_string(point.x), ", ", std::to_string(point.y), ")"});
}

// The window's full-screen mode flag, as the display layer defines it.
constexpr Uint32 fullscreen_flag = SDL_WINDOW_FULLSCREEN;

}  // namespace

DebugMenu::DebugMenu(Glimmet& game) : Menu(game, "Debug Menu", 32, 0) {}

std::vector<std::string> DebugMenu::lines() const {
    const double fps = std::nearbyint(game->clock->fps());  // the default rounding mode rounds halves to even
    return {
        joined({"(x, y): (", fraction_text(game->x), ", ", fraction_text(game->y), ")"}),
        joined({"mouse_pos: ", pair_text(game->input().pointer())}),
        "nearest block pos: " + game->mouse_box.get_nearest_block_pos().text(),
        std::string("walking sound: ") + (game->walking_sound_is_playing ? "True" : "False"),
        "fps: " + std::to_string(static_cast<long long>(fps)),
        "fullscreen: " + std::to_string(fullscreen_flag),
        "elapsed: " + game->elapsed.text(),
    };
}

// The lines stand one under the other from the left margin, each as wide as its text.
void DebugMenu::_draw() {
    const std::vector<std::string> shown = lines();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const SurfaceHandle rendered = font->render(shown[i], Colour{255, 255, 255});
        draw_at(rendered.get(), surf.get(), 10, line_rows(i).y);
    }
}

SDL_Rect DebugMenu::line_rows(std::size_t index) const {
    return {0, first_line_y + static_cast<int>(index) * line_spacing, surf->w, font->line_height()};
}

}  // namespace glimmet
