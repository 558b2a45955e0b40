#pragma once

#include "platform/sdl_handles.h"
#include "scenery/leaf.h"

#include <map>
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
    // The picture scaled and mirrored, remade whenever image, scale or flip change.
    SurfaceHandle upright_;
    SDL_Surface* upright_image_ = nullptr;
    int upright_scale_ = 0;
    int upright_flip_ = 0;
    std::map<int, SurfaceHandle> turned_;  // the upright picture by wobble angle
};

}  // namespace glimmet
