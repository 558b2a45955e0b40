#include "menus/menu.h"

#include "platform/surfaces.h"
#include "world/glimmet.h"

namespace glimmet {

Menu::Menu(Glimmet& game, std::string title, int scale, int alpha)
    : game(&game),
      title(std::move(title)),
      scale(scale),
      alpha(alpha),
      font(&game.fonts().at(20)),
      surf(make_alpha_surface(game.screen->w, game.screen->h)) {}

void Menu::draw() {
    if (!is_open) {
        return;
    }
    fill(surf.get(), Colour{0, 0, 0, static_cast<Uint8>(alpha)});
    const SurfaceHandle heading = game->fonts().at(scale).render(title, Colour{255, 255, 255});
    draw_at(heading.get(), surf.get(), 10, 10);
    _draw();
    draw_at(surf.get(), game->screen, 0, 0);
}

}  // namespace glimmet
