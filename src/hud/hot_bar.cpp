#include "hud/hot_bar.h"

#include "drawing/fast_paths.h"
#include "drawing/surfaces.h"
#include "frame/number_text.h"
#include "world/glimmet.h"

#include <algorithm>
#include <stdexcept>

namespace glimmet {

HotBar::HotBar(Glimmet& game, int scale, int num, std::optional<double> margin)
    : scale(scale),
      num(num),
      margin(margin.value_or(0.1 * scale)),
      ui(make_opaque_surface(scale * num, scale)),
      game(&game) {
    items.reserve(static_cast<std::size_t>(num));
    for (int pos = 0; pos < num; ++pos) {
        items.emplace_back(game, ui.get(), pos, scale, this->margin);
    }
    items.front().selected = true;
}

HotBarItem& HotBar::selected() {
    const auto found = std::find_if(items.begin(), items.end(), [](const HotBarItem& item) { return item.selected; });
    if (found == items.end()) {
        throw std::logic_error("hot bar without a selected slot");
    }
    return *found;
}

void HotBar::next(int step) {
    HotBarItem& current = selected();
    const long long target = static_cast<long long>(current.pos) + step;
    current.selected = false;
    if (target >= num) {
        items.front().selected = true;
    } else if (target < 0) {
        items.back().selected = true;
    } else {
        items[static_cast<std::size_t>(target)].selected = true;
    }
}

void HotBar::draw() {
    // With fast paths the bar is filled once; each slot repaints itself when it changes.
    if (!fast_paths() || !filled_) {
        fill(ui.get(), background);
        for (HotBarItem& item : items) {
            item.forget_painted();
        }
        filled_ = true;
    }
    // More item names than slots: the bar shows the first ones it has room for.
    std::size_t slot = 0;
    for (const auto& [name, count] : game->inventory) {
        if (slot == items.size()) {
            break;
        }
        items[slot++].type = name;
    }
    for (HotBarItem& item : items) {
        item.draw();
    }
    SDL_Surface* screen = game->screen;
    draw_at(ui.get(), screen, truncate((screen->w - scale * num) / 2.0), truncate(screen->h - scale - margin));
}

}  // namespace glimmet
