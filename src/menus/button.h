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
    // The rows the button and its label draw in, whatever the label says, across surf.
    [[nodiscard]] SDL_Rect rows() const;

    Glimmet* game;
    SDL_Surface* surf;
    std::string text;
    double x;
    double y;
    double w;
    double h;
    std::function<void()> on_click;
    const Font* font;

private:
    [[nodiscard]] SDL_Rect box() const;
    // The label is centred on the button: its top for a label that tall.
    [[nodiscard]] int label_top(int label_height) const;
};

}  // namespace glimmet
