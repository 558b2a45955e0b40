#pragma once

#include "platform/font.h"
#include "platform/sdl_handles.h"

#include <optional>
#include <string>

namespace glimmet {

class Glimmet;

// One slot of the hot bar: the item's image and count under a tint that marks
// the selected slot light and the others dark.
class HotBarItem {
public:
    HotBarItem(Glimmet& game, SDL_Surface* ui, int pos = 0, int scale = 24, double margin = 4);

    void draw();

    SDL_Surface* ui;
    Glimmet* game;
    int scale;
    double margin;
    SurfaceHandle surf;  // the tint square
    int pos;
    bool selected = false;
    std::optional<std::string> type;
    const Font* font;

private:
    // The rendered count, scaled to its square; remade only when the count changes.
    int shown_count_ = -1;
    SurfaceHandle count_image_;
};

}  // namespace glimmet
