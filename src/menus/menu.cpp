#include "menus/menu.h"

#include "damage/clip_region.h"
#include "drawing/exact/refill_rects.h"
#include "drawing/exact/veil_blend.h"
#include "drawing/fast_paths.h"
#include "drawing/surfaces.h"
#include "world/glimmet.h"

#include <algorithm>

namespace glimmet {

Menu::Menu(Glimmet& game, std::string title, int scale, int alpha)
    : game(&game),
      title(std::move(title)),
      scale(scale),
      alpha(alpha),
      font(&game.fonts().at(20)),
      surf(make_alpha_surface(game.screen->w, game.screen->h)),
      layer_drawn_(surf.get()) {}

void Menu::draw() {
    if (!is_open) {
        return;
    }
    const auto veil = static_cast<Uint8>(alpha);
    const bool fast = fast_paths() && alpha >= 0 && alpha <= 255;
    restore_veil(fast, veil);
    draw_at(game->fonts().at(scale).line(title, Colour{255, 255, 255}), surf.get(), 10, 10);
    _draw();
    // The veil outside the drawn parts is applied without SDL's per-pixel blend.
    if (!fast || !blend_veil(veil)) {
        draw_at(surf.get(), game->screen, 0, 0);
    }
}

bool Menu::blend_veil(Uint8 veil) {
    SDL_Surface* screen = game->screen;
    const ClipRegion* region = ClipRegion::on(screen);
    if (region == nullptr) {
        return blend_veiled_layer(surf.get(), veil, layer_drawn_.rects(), screen);
    }
    // Each rectangle of the region by itself; they do not overlap. Whether the
    // shortcut applies does not depend on the area, so it fails at the first or never.
    return std::ranges::all_of(region->rects(), [&](const SDL_Rect& area) {
        return blend_veiled_layer(surf.get(), veil, layer_drawn_.rects(), screen, area);
    });
}

void Menu::restore_veil(bool fast, Uint8 veil) {
    const Uint32 pixel = SDL_MapRGBA(surf->format, 0, 0, 0, veil);
    if (!fast || layer_veil_ != pixel || layer_drawn_.target() != surf.get() ||
        !refill_rects(surf.get(), layer_drawn_.rects(), pixel)) {
        SDL_FillRect(surf.get(), nullptr, pixel);
    }
    layer_drawn_.watch(surf.get());
    layer_veil_ = pixel;
}

}  // namespace glimmet
