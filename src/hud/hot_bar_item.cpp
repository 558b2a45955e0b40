#include "hud/hot_bar_item.h"

#include "platform/image_transforms.h"
#include "platform/number_text.h"
#include "platform/surfaces.h"
#include "world/glimmet.h"

namespace glimmet {

namespace {

constexpr Colour selected_tint{185, 185, 205, 60};
constexpr Colour plain_tint{0, 0, 0, 60};
constexpr Colour count_colour{255, 255, 255};

}  // namespace

HotBarItem::HotBarItem(Glimmet& game, SDL_Surface* ui, int pos, int scale, double margin)
    : ui(ui),
      game(&game),
      scale(scale),
      margin(margin),
      surf(make_alpha_surface(truncate(scale - 2 * margin), truncate(scale - 2 * margin))),
      pos(pos),
      font(&game.fonts().at(scale)) {
    fill(surf.get(), Colour{0, 0, 0});
}

void HotBarItem::draw() {
    fill(surf.get(), selected ? selected_tint : plain_tint);
    const int left = truncate(pos * scale + margin);
    const int top = truncate(margin);
    if (type) {
        const SurfaceHandle item = scale_nearest(game->get_img(*type), surf->w, surf->h);
        draw_at(item.get(), ui, left, top);

        const int* count = game->inventory.find(*type);
        const int shown = count != nullptr ? *count : 0;
        if (!count_image_ || shown != shown_count_) {
            const SurfaceHandle text = font->render(std::to_string(shown), count_colour);
            const int side = truncate(0.6 * scale);
            count_image_ = scale_nearest(text.get(), side, side);
            shown_count_ = shown;
        }
        draw_at(count_image_.get(), ui, left, top);
    }
    draw_at(surf.get(), ui, left, top);
}

}  // namespace glimmet
