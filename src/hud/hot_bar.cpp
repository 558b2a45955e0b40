/*
 * Keeps a row of slots with one selected and paints them into an off-screen strip that is then
 * copied to the game's screen. Slot contents follow the inventory's order: draw() stores the names
 * that names_to_show() works out, while shown() reports the same names without storing them. The
 * slots paint on the strip owned here, so it must outlive them.
 */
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
    // Selects the first slot, which selected() and next() rely on; num must therefore be at least
    // 1.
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
    // Widened so that a huge step cannot overflow int. Overshoot is not carried round: with 10
    // slots, slot 8 plus 3 gives 11 and lands on slot 0, not 1.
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

std::vector<std::optional<std::string>> HotBar::names_to_show() const {
    std::vector<std::optional<std::string>> names;
    names.reserve(items.size());
    auto name = game->inventory.begin();
    for (const HotBarItem& item : items) {
        if (name == game->inventory.end()) {
            // Past the inventory's end a slot keeps its last stored name, so a shrinking inventory
            // does not blank it.
            names.push_back(item.type);
        } else {
            names.emplace_back(name->first);
            ++name;
        }
    }
    return names;
}

std::vector<HotBarItem::Shown> HotBar::shown() const {
    const std::vector<std::optional<std::string>> names = names_to_show();
    std::vector<HotBarItem::Shown> slots;
    slots.reserve(items.size());
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        slots.push_back(items[slot].shown_with(names[slot]));
    }
    return slots;
}

SDL_Rect HotBar::rect() const {
    const SDL_Surface* screen = game->screen;
    // On a 960 x 640 screen, 10 slots of 32 with margin 3.2 start at x 320, y 604 (604.8
    // truncated).
    return {truncate((screen->w - scale * num) / 2.0), truncate(screen->h - scale - margin), ui->w, ui->h};
}

void HotBar::draw() {
    // With fast paths the bar is filled once; each slot repaints itself when it changes.
    if (!fast_paths() || !filled_) {
        fill(ui.get(), background);
        for (HotBarItem& item : items) {
            // The fill wiped the slots' pixels, so their record of what is painted must go too.
            item.forget_painted();
        }
        filled_ = true;
    }
    std::vector<std::optional<std::string>> names = names_to_show();
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        items[slot].type = std::move(names[slot]);
        items[slot].draw();
    }
    const SDL_Rect place = rect();
    draw_at(ui.get(), game->screen, place.x, place.y);
}

}  // namespace glimmet
