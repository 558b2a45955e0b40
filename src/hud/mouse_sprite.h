#pragma once

#include "hud/grid_position.h"
#include "platform/sdl_handles.h"

namespace glimmet {

class Glimmet;
class HotBar;

// The pointer cursor: the 4 x 4 hit box, the grid cell under the pointer and the
// visible cursor (a red square, or a preview of the selected item).
class MouseSprite {
public:
    MouseSprite(Glimmet& game, SDL_Surface* surf, HotBar& hotbar);

    [[nodiscard]] SDL_Point mouse_pos() const;
    [[nodiscard]] SDL_Rect rect() const;
    [[nodiscard]] GridPosition get_nearest_block_pos() const;
    // The same for the pointer at a given frame position, such as where a click happened.
    [[nodiscard]] SDL_Point mouse_pos_at(SDL_Point pointer) const;
    [[nodiscard]] SDL_Rect rect_at(SDL_Point pointer) const;
    [[nodiscard]] GridPosition nearest_block_pos_at(SDL_Point pointer) const;
    void draw();

    Glimmet* game;
    SDL_Surface* surf;
    HotBar* hotbar;
};

}  // namespace glimmet
