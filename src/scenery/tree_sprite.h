#pragma once

#include "platform/sdl_handles.h"
#include "scenery/leaf.h"

#include <vector>

namespace glimmet {

class Glimmet;

// One tree of the meadow: health, a hit square, a ten-frame wobble when hit and
// the leaves it sheds.
class TreeSprite {
public:
    TreeSprite(Glimmet& game, SDL_Surface* image, int x, int y, int scale, int flip, SDL_Surface* surf);

    void shake();
    int rotate();  // this frame's wobble angle; uses up one wobble frame
    [[nodiscard]] SDL_Rect rect() const { return {x, y, scale, scale}; }
    void draw();

    Glimmet* game;
    SDL_Surface* image;
    int health = 100;
    int x;
    int y;
    int scale;
    int flip;
    SDL_Surface* surf;
    std::vector<Leaf> leafs;
    int shaking = 0;
    int shaking_magnitude = 0;

private:
    [[nodiscard]] SDL_Point spawn_center() const { return {x + 25, y + 25}; }
    SurfaceHandle upright_;  // the picture scaled and mirrored; its inputs never change
};

}  // namespace glimmet
