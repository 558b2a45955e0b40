/*
 * Paints one slot onto the bar's shared surface in layers: item image, count, then a translucent
 * tint. With fast paths, painted_ lets an unchanged slot skip the whole repaint; the scaled image
 * and count are kept separately until the item or number changes.
 */
#include "hud/hot_bar_item.h"

#include "drawing/fast_paths.h"
#include "drawing/image_transforms.h"
#include "drawing/surfaces.h"
#include "frame/number_text.h"
#include "hud/hot_bar.h"
#include "world/glimmet.h"

#include <algorithm>

namespace glimmet {

namespace {

constexpr Colour selected_tint{185, 185, 205, 60};
constexpr Colour plain_tint{0, 0, 0, 60};
constexpr Colour count_colour{255, 255, 255};

}  // namespace

// With scale 32 and margin 3.2 the tint square is 25.6, cut to 25 pixels a side.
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

HotBarItem::Shown HotBarItem::shown_with(const std::optional<std::string>& item) const {
    // An empty slot or an item absent from the inventory counts as 0.
    const int* count = item ? game->inventory.find(*item) : nullptr;
    return {item, count != nullptr ? *count : 0, selected};
}

void HotBarItem::draw() {
    const Shown now = shown_with(type);
    const int shown = now.count;
    if (fast_paths() && painted_ == now) {
        return;
    }
    const int left = truncate(pos * scale + margin);
    const int top = truncate(margin);
    const int count_side = truncate(0.6 * scale);
    // An empty painted_ means the bar has just filled the surface, so there is nothing to erase.
    // Otherwise the translucent tint would build up over the old pixels.
    if (fast_paths() && painted_) {
        // Everything the slot draws lies within its tint square and its count's.
        fill_rect(ui, {left, top, std::max(surf->w, count_side), std::max(surf->h, count_side)}, HotBar::background);
    }
    painted_ = now;
    fill(surf.get(), selected ? selected_tint : plain_tint);
    if (type) {
        if (!scaled_image_ || scaled_type_ != type) {
            scaled_image_ = scale_nearest(game->get_img(*type), surf->w, surf->h);
            scaled_type_ = type;
        }
        draw_at(scaled_image_.get(), ui, left, top);

        if (!count_image_ || shown != shown_count_) {
            const SurfaceHandle text = font->render(std::to_string(shown), count_colour);
            count_image_ = scale_nearest(text.get(), count_side, count_side);
            shown_count_ = shown;
        }
        draw_at(count_image_.get(), ui, left, top);
    }
    // Last, so the tint lies over both image and count.
    draw_at(surf.get(), ui, left, top);
}

}  // namespace glimmet
