/*
 * Takes the camera offset off the pointer's frame position, then derives the hit box and grid cell
 * from the result. The methods without an argument pass the current pointer to their _at versions.
 */
#include "hud/mouse_sprite.h"

#include "drawing/surfaces.h"
#include "hud/hot_bar.h"
#include "world/glimmet.h"

namespace glimmet {

MouseSprite::MouseSprite(Glimmet& game, SDL_Surface* surf, HotBar& hotbar) : game(&game), surf(surf), hotbar(&hotbar) {}

SDL_Point MouseSprite::mouse_pos() const { return mouse_pos_at(game->input().pointer()); }

SDL_Rect MouseSprite::rect() const { return rect_at(game->input().pointer()); }

GridPosition MouseSprite::get_nearest_block_pos() const { return nearest_block_pos_at(game->input().pointer()); }

SDL_Point MouseSprite::mouse_pos_at(SDL_Point pointer) const {
    // The 2 is half the box's side, centring it on the pointer: with camera.x at -50, pointer x
    // 100 gives 148.
    return {pointer.x - 2 - game->camera.x, pointer.y - 2 - game->camera.y};
}

SDL_Rect MouseSprite::rect_at(SDL_Point pointer) const {
    const SDL_Point pos = mouse_pos_at(pointer);
    return {pos.x, pos.y, 4, 4};
}

GridPosition MouseSprite::nearest_block_pos_at(SDL_Point pointer) const {
    return GridPosition::snapped(mouse_pos_at(pointer));
}

void MouseSprite::draw() {
    const HotBarItem& slot = hotbar->selected();
    // With no item to preview, the hit box itself is shown.
    if (!slot.type) {
        fill_rect(surf, rect(), Colour{255, 0, 0});
        return;
    }
    const GridPosition corner = get_nearest_block_pos();
    draw_at(game->block_image(*slot.type), surf, corner.x, corner.y);
}

}  // namespace glimmet
