#include "menus/button.h"

#include "drawing/surfaces.h"
#include "frame/number_text.h"
#include "world/glimmet.h"

namespace glimmet {

Button::Button(Glimmet& game, SDL_Surface* surf, std::string text, double x, double y, double w, double h,
               std::function<void()> on_click)
    : game(&game),
      surf(surf),
      text(std::move(text)),
      x(x),
      y(y),
      w(w),
      h(h),
      on_click(std::move(on_click)),
      font(&game.fonts().at(32)) {}

void Button::draw() {
    fill_rect(surf, SDL_Rect{truncate(x), truncate(y), truncate(w), truncate(h)}, Colour{255, 255, 255});
    SDL_Surface* label = font->line(text, Colour{0, 0, 0});
    const int centre_x = truncate(x + w / 2);
    const int centre_y = truncate(y + h / 2);
    draw_at(label, surf, centre_x - label->w / 2, centre_y - label->h / 2);

    for (const SDL_Event& event : game->events) {
        if (event.type == SDL_MOUSEBUTTONDOWN && is_clicked({event.button.x, event.button.y})) {
            on_click();
        }
    }
}

bool Button::is_clicked(SDL_Point pos) const { return x < pos.x && pos.x < x + w && y < pos.y && pos.y < y + h; }

}  // namespace glimmet
