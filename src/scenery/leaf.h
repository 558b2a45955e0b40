#pragma once

#include "platform/sdl_handles.h"
#include "platform/small_picture.h"
#include "platform/turn_table.h"

#include <cstdint>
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
    // What draw() shows this frame, worked out again only when r or img changed: the
    // kept copy of img through the turn pattern for r, or, where the turn table cannot
    // vouch for r, the turned picture; nullptr for both when img is not a small
    // blended picture. img is read again only when it is replaced, not when its
    // pixels are drawn over.
    const TurnTable::Pattern* pattern();
    const SmallPicture* picture();
    // Tells apart every copy of an image that any leaf kept.
    [[nodiscard]] std::uint64_t kept_id() const { return kept_id_; }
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
    void look_again();

    SurfaceHandle kept_from_;  // the img source_ copies, held so its address is not reused
    bool kept_ = false;        // whether img is one source_ can hold
    SmallPicture source_;
    std::uint64_t kept_id_ = 0;
    bool looked_ = false;  // whether pattern_ or picture_ shows source_ turned by looked_r_
    double looked_r_ = 0;
    const TurnTable::Pattern* pattern_ = nullptr;
    bool turned_ = false;  // whether picture_ holds the turn, for want of a pattern
    SmallPicture picture_;
};

}  // namespace glimmet
