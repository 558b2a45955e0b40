#pragma once

#include "platform/sdl_handles.h"

#include <optional>
#include <vector>

namespace glimmet {

class Glimmet;

// A tiny leaf that falls and drifts near its tree. Endless leaves re-spawn near
// their spawn centre; shaken-off leaves (lifespan 1) fall once and lie still.
class Leaf {
public:
    Leaf(Glimmet& game, SDL_Surface* surf, SDL_Point center, std::optional<int> lifespan = std::nullopt);

    void restart();
    void draw();
    // The picture draw() shows this frame: img turned by r, turned again only when r or img changed.
    SDL_Surface* picture();
    // Where draw() puts the picture's top-left corner.
    [[nodiscard]] SDL_Point at() const;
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

    std::vector<SurfaceHandle> turned_;  // img turned, one picture for each size it took
    SDL_Surface* picture_ = nullptr;     // the one of them turned by turned_r_ degrees
    SurfaceHandle turned_from_;          // the img it was turned from, held so its address is not reused
    double turned_r_ = 0;
};

}  // namespace glimmet
