// Scenery: the trees, their falling leaves and the bee.
#pragma once

#include "drawing/exact/blended_image.h"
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
    // Where this frame's draw can touch the surface: the picture's content at
    // every angle the wobble can take.
    SDL_Rect reach();
    // Whether this frame's draw turns the picture, by an angle drawn then.
    [[nodiscard]] bool wobbling() const { return shaking != 0; }
    // A felled tree draws nothing; the death pass takes it away.
    [[nodiscard]] bool felled() const { return health <= 0; }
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
    // A picture cut down to its content, and the content's place in the whole picture.
    struct Content {
        BlendedImage image;
        SDL_Point at{};
        // Where the content lies in the whole picture; empty when nothing shows.
        [[nodiscard]] SDL_Rect rect() const {
            return image ? SDL_Rect{at.x, at.y, image.get()->w, image.get()->h} : SDL_Rect{};
        }
    };
    static Content content_of(SDL_Surface* picture);

    [[nodiscard]] SDL_Point spawn_center() const { return {x + 25, y + 25}; }
    void refresh_upright();
    void draw_content(const Content& content);
    void forget_turned();

    // The picture scaled and mirrored, remade whenever image, scale or flip change.
    SurfaceHandle upright_;
    SDL_Surface* upright_image_ = nullptr;
    int upright_scale_ = 0;
    int upright_flip_ = 0;
    Content upright_content_;
    std::vector<Content> turned_;  // the upright picture by wobble angle, from -turned_magnitude_ up
    int turned_magnitude_ = -1;    // the wobble magnitude turned_ is laid out for, -1 for none
    int reach_magnitude_ = -1;     // the wobble magnitude reach_ holds, -1 for none
    SDL_Rect reach_{};             // within the picture, for reach_magnitude_
};

}  // namespace glimmet
