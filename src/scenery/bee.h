#pragma once

#include "platform/sdl_handles.h"

#include <filesystem>

namespace glimmet {

// The bee that jitters around the player: a random walk of up to 2 px per axis
// per frame, whatever the time step.
class Bee {
public:
    explicit Bee(const std::filesystem::path& asset_root, class RandomSource& random);

    // Takes one step, then draws the picture around the player at (x, y) plus the offset.
    void draw(SDL_Surface* screen, double x, double y);

    // Where the picture stands for the player at (x, y), with the offset as it is now.
    [[nodiscard]] SDL_Rect rect(double x, double y) const;
    // Everywhere the next draw() can put the picture, step included.
    [[nodiscard]] SDL_Rect reach(double x, double y) const;
    // Where the last draw() put the picture (nowhere before the first).
    [[nodiscard]] SDL_Rect drawn() const { return drawn_; }

    // The most one step moves the bee along each axis.
    static constexpr int step = 2;

    SurfaceHandle bee;
    int x = 0;
    int y = 0;
    // Where the picture sits against the bee's place; tests move it to see the damage follow.
    SDL_Point picture_offset{0, 0};

private:
    RandomSource* random_;
    SDL_Rect drawn_{};
};

}  // namespace glimmet
