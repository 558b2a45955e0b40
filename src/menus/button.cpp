/*
 * Draws a labelled rectangle and answers presses in the same call: draw() walks the frame's events
 * after painting, so a button reacts only in frames where it is drawn. Any mouse button counts,
 * and two presses in one frame call on_click twice.
 */
#include "menus/button.h"

#include "drawing/surfaces.h"
#include "frame/number_text.h"
#include "world/glimmet.h"

#include <algorithm>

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

SDL_Rect Button::box() const { return {truncate(x), truncate(y), truncate(w), truncate(h)}; }

int Button::label_top(int label_height) const { return truncate(y + h / 2) - label_height / 2; }

// A label is one line of the font high, whatever it says.
SDL_Rect Button::rows() const {
    const SDL_Rect filled = box();
    const int label_height = font->line_height();
    // The label can be taller than the box: with y 100, h 20 and a line height of 36 it spans 92
    // to 128, past both edges.
    const int top = std::min(filled.y, label_top(label_height));
    const int bottom = std::max(filled.y + filled.h, label_top(label_height) + label_height);
    return {0, top, surf->w, bottom - top};
}

void Button::draw() {
    fill_rect(surf, box(), Colour{255, 255, 255});
    SDL_Surface* label = font->line(text, Colour{0, 0, 0});
    draw_at(label, surf, truncate(x + w / 2) - label->w / 2, label_top(label->h));

    for (const SDL_Event& event : game->events) {
        if (event.type == SDL_MOUSEBUTTONDOWN && is_clicked({event.button.x, event.button.y})) {
            on_click();
        }
    }
}

// Compares with the untruncated edges; a press exactly on an edge misses.
bool Button::is_clicked(SDL_Point pos) const { return x < pos.x && pos.x < x + w && y < pos.y && pos.y < y + h; }

}  // namespace glimmet
