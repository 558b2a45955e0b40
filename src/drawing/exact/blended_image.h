#pragma once

#include "platform/sdl_handles.h"

#include <vector>

namespace glimmet {

// An ARGB8888 picture that is drawn blended again and again, such as a tree at one
// angle of its wobble. It draws the pixels SDL's blend gives, for less: the runs
// of opaque pixels are copied, the transparent ones are not touched, and only the
// band of rows with half-transparent pixels (a tree's shadow) is left to SDL.
class BlendedImage {
public:
    BlendedImage() = default;
    explicit BlendedImage(SurfaceHandle image);

    [[nodiscard]] SDL_Surface* get() const { return image_.get(); }
    explicit operator bool() const { return image_ != nullptr; }
    void draw(SDL_Surface* target, int x, int y) const;

private:
    struct Run {
        int row;
        int x;
        int w;
    };
    void copy_runs(SDL_Surface* target, SDL_Point at, const SDL_Rect& part) const;

    SurfaceHandle image_;
    bool copyable_ = false;  // blended by its alpha alone, so that a copy of its opaque pixels is SDL's blend
    std::vector<Run> runs_;  // opaque pixels of the rows outside the band, by row
    // Rows [blended_top_, blended_bottom_) hold half-transparent pixels and are left to SDL.
    int blended_top_ = 0;
    int blended_bottom_ = 0;
};

}  // namespace glimmet
