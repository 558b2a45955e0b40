/*
 * Works out, before a frame draws, which parts of the screen may differ from the frame before, by
 * comparing the live game with values remembered from that frame. collect gathers the differences
 * in region_ and falls back to the whole frame when it has nothing to compare with or they cover
 * too much. remember then overwrites those values, so within a frame it must come after collect.
 */
#include "world/redraw/screen_damage.h"

#include "drawing/fast_paths.h"
#include "world/glimmet.h"

#include <algorithm>

namespace glimmet {

ScreenDamage::ScreenDamage(Glimmet& game) : game_(&game), region_(game.screen->w, game.screen->h) {}

std::array<ScreenDamage::OverlayShown, 3> ScreenDamage::overlays_now() const {
    // add_overlays relies on this order: 0 is the debug menu, 1 the inventory, 2 the main menu.
    // Texts stay empty while a menu is closed, so two closed frames compare equal.
    const auto shown = [](const Menu& menu) { return OverlayShown{menu.is_open, menu.alpha, menu.title, {}}; };
    std::array<OverlayShown, 3> now{shown(game_->debug_menu), shown(game_->inventory_menu), shown(game_->main_menu)};
    if (now[0].open) {
        now[0].texts = game_->debug_menu.lines();
    }
    if (now[2].open) {
        now[2].texts = {game_->main_menu.button_text};
    }
    return now;
}

bool ScreenDamage::add_overlays(TileRegion& region) const {
    const std::array<OverlayShown, 3> now = overlays_now();
    for (std::size_t i = 0; i < now.size(); ++i) {
        const OverlayShown& before = overlays_[i];
        // Veil and title count only while the overlay is open, since a closed one shows neither.
        if (now[i].open != before.open ||
            (now[i].open && (now[i].alpha != before.alpha || now[i].title != before.title))) {
            return false;
        }
    }
    const std::vector<std::string>& lines = now[0].texts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= overlays_[0].texts.size() || lines[i] != overlays_[0].texts[i]) {
            region.add(game_->debug_menu.line_rows(i));
        }
    }
    if (now[2].texts != overlays_[2].texts) {
        region.add(game_->main_menu.start_button_shape().rows());
    }
    return true;
}

void ScreenDamage::add_player_and_bee(TileRegion& region) const {
    const SDL_Rect player = game_->player_rect();
    // The old place is added too, or the last picture would stay where the player has moved away.
    if (game_->glimmet != player_image_ || SDL_RectEquals(&player, &player_) == SDL_FALSE) {
        region.add(player_);
        region.add(player);
    }
    // The bee takes its step when it draws, after this.
    region.add(game_->bee.drawn());
    region.add(game_->bee.reach(game_->x, game_->y));
}

Damage ScreenDamage::collect(const std::vector<SDL_Rect>& world_changed, const std::vector<SDL_Rect>& blocks_placed) {
    if (!fast_paths() || !remembered_ || game_->camera.x != 0 || game_->camera.y != 0) {
        return Damage::whole_frame();
    }
    region_.clear();
    // On false the tiles gathered so far are dropped; the next call clears them.
    if (!add_overlays(region_)) {
        return Damage::whole_frame();
    }
    region_.add(world_changed);
    region_.add(blocks_placed);
    add_player_and_bee(region_);
    // The death pass adds a felled tree's logs before the hot bar draws.
    const bool felling =
        std::any_of(game_->trees.begin(), game_->trees.end(), [](const auto& tree) { return tree->felled(); });
    if (felling || game_->hotbar.shown() != hot_bar_) {
        region_.add(game_->hotbar.rect());
    }
    // A share of exactly 0.6 still goes out as rectangles; 0.7 gives the whole frame.
    if (region_.covered_share() > most_share) {
        return Damage::whole_frame();
    }
    return Damage{false, region_.rects()};
}

void ScreenDamage::remember() {
    player_image_ = game_->glimmet;
    player_ = game_->player_rect();
    hot_bar_ = game_->hotbar.shown();
    overlays_ = overlays_now();
    remembered_ = true;
}

}  // namespace glimmet
