#pragma once

#include "drawing/exact/small_picture.h"
#include "platform/sdl_handles.h"

#include <optional>

namespace glimmet {

class Glimmet;

// A tiny leaf that falls and drifts near its tree. Endless leaves re-spawn near
// their spawn centre; shaken-off leaves (lifespan 1) fall once and lie still.
class Leaf {
public:
    Leaf(Glimmet& game, SDL_Surface* surf, SDL_Point center, std::optional<int> lifespan = std::nullopt);

    void restart();
    void draw();
    // The picture draw() shows this frame: img turned by r, turned again only when
    // r or img changed; nullptr when img is not a small blended picture. img is
    // read again only when it is replaced, not when its pixels are drawn over.
    const SmallPicture* picture();
    // Where draw() puts the picture's top-left corner.
    [[nodiscard]] SDL_Point at() const;
    // Where draw() puts the picture this frame: at() and the turned picture's size.
    SDL_Rect rect();
    [[nodiscard]] bool used_up() const { return lifespan && *lifespan <= 0; }

    SDL_Surface* surf;
    Glimmet* game;
    SDL_Point center;
    int sx;
    int sy;
    SurfaceHandle img;
    std::optional<int> lifespan;
    double r = 0;
    double x = 0;
    double y = 0;
    int speed = 3;

private:
    void place_near_center();

    SurfaceHandle kept_from_;  // the img source_ copies, held so its address is not reused
    bool kept_ = false;        // whether img is one source_ can hold
    SmallPicture source_;
    bool turned_ = false;  // whether picture_ holds source_ turned by turned_r_
    SmallPicture picture_;
    double turned_r_ = 0;
};

}  // namespace glimmet
