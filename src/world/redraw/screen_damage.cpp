#include "world/redraw/screen_damage.h"

#include "drawing/fast_paths.h"
#include "frame/number_text.h"
#include "world/glimmet.h"

#include <algorithm>

namespace glimmet {

namespace {

// Far-off positions kept where adding a margin cannot overflow.
int clamped(long long value) {
    constexpr long long far = 1LL << 30;
    return static_cast<int>(std::clamp(value, -far, far));
}

}  // namespace

ScreenDamage::ScreenDamage(Glimmet& game) : game_(&game), region_(game.screen->w, game.screen->h) {}

SDL_Rect ScreenDamage::row(int y, int height) const { return {0, y, game_->screen->w, height}; }

SDL_Rect ScreenDamage::player_rect() const {
    const SDL_Surface* image = game_->glimmet;
    return {truncate(game_->x - image->w / 2.0), truncate(game_->y - image->h / 2.0), image->w, image->h};
}

SDL_Rect ScreenDamage::bee_rect() const {
    const SDL_Surface* image = game_->bee.bee.get();
    return {truncate(game_->x + game_->bee.x - image->w / 2.0), truncate(game_->y + game_->bee.y - image->h / 2.0),
            image->w, image->h};
}

SDL_Rect ScreenDamage::hot_bar_strip() const {
    const HotBar& bar = game_->hotbar;
    const SDL_Surface* screen = game_->screen;
    return {truncate((screen->w - bar.scale * bar.num) / 2.0), truncate(screen->h - bar.scale - bar.margin),
            bar.scale * bar.num, bar.scale};
}

// What the hot bar shows: each slot's item, its count and the selection, as it will draw them.
std::string ScreenDamage::hot_bar_content() const {
    std::string content;
    auto named = game_->inventory.begin();
    for (const HotBarItem& item : game_->hotbar.items) {
        std::optional<std::string> type = item.type;
        if (named != game_->inventory.end()) {
            type = (named++)->first;
        }
        const int* count = type ? game_->inventory.find(*type) : nullptr;
        content +=
            (type ? *type : "") + ':' + std::to_string(count != nullptr ? *count : 0) + (item.selected ? "*|" : " |");
    }
    return content;
}

std::array<ScreenDamage::OverlayShown, 3> ScreenDamage::overlays_now() const {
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
        if (now[i].open != before.open ||
            (now[i].open && (now[i].alpha != before.alpha || now[i].title != before.title))) {
            return false;
        }
    }
    // The debug lines stand one under the other, each as wide as its text.
    const std::vector<std::string>& lines = now[0].texts;
    const int line_height = game_->debug_menu.font->line_height();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= overlays_[0].texts.size() || lines[i] != overlays_[0].texts[i]) {
            region.add(row(DebugMenu::first_line_y + static_cast<int>(i) * DebugMenu::line_spacing, line_height));
        }
    }
    // The button's label is centred on the button and no taller than it: the button's
    // rows hold it, however wide it is.
    if (now[2].texts != overlays_[2].texts) {
        const Button button = game_->main_menu.start_button_shape();
        region.add(row(truncate(button.y), truncate(button.h) + 1));
    }
    return true;
}

void ScreenDamage::add_player_and_bee(TileRegion& region) const {
    const SDL_Rect player = player_rect();
    if (game_->glimmet != player_image_ || SDL_RectEquals(&player, &player_) == SDL_FALSE) {
        region.add(player_);
        region.add(player);
    }
    // The bee moves by whole pixels, up to 2 along each axis, when it draws: its
    // truncated corner moves no further than that (less where it crosses zero).
    const SDL_Rect bee = bee_rect();
    region.add(bee_);
    region.add(
        {clamped(static_cast<long long>(bee.x) - 2), clamped(static_cast<long long>(bee.y) - 2), bee.w + 4, bee.h + 4});
}

Damage ScreenDamage::collect(const std::vector<SDL_Rect>& world_changed, const std::vector<SDL_Rect>& blocks_placed) {
    if (!fast_paths() || !remembered_ || game_->camera.x != 0 || game_->camera.y != 0) {
        return Damage::whole_frame();
    }
    region_.clear();
    if (!add_overlays(region_)) {
        return Damage::whole_frame();
    }
    region_.add(world_changed);
    region_.add(blocks_placed);
    add_player_and_bee(region_);
    const bool felling =
        std::any_of(game_->trees.begin(), game_->trees.end(), [](const auto& tree) { return tree->health <= 0; });
    if (felling || hot_bar_content() != hot_bar_) {
        region_.add(hot_bar_strip());
    }
    if (region_.covered_share() > most_share) {
        return Damage::whole_frame();
    }
    return Damage{false, region_.rects()};
}

void ScreenDamage::remember() {
    player_image_ = game_->glimmet;
    player_ = player_rect();
    bee_ = bee_rect();
    hot_bar_ = hot_bar_content();
    overlays_ = overlays_now();
    remembered_ = true;
}

}  // namespace glimmet
