#pragma once

#include "drawing/font.h"
#include "platform/sdl_handles.h"

#include <functional>
#include <string>

namespace glimmet {

class Glimmet;

// A white rectangle with a centred black label; every mouse press strictly
// inside it calls on_click.
class Button {
public:
    Button(
        Glimmet& game, SDL_Surface* surf, std::string text, double x, double y, double w, double h,
        std::function<void()> on_click = [] {});

    void draw();
    [[nodiscard]] bool is_clicked(SDL_Point pos) const;

    Glimmet* game;
    SDL_Surface* surf;
    std::string text;
    double x;
    double y;
    double w;
    double h;
    std::function<void()> on_click;
    const Font* font;
};

}  // namespace glimmet
