#pragma once

#include "drawing/font.h"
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

    // What the slot shows: an item, its count in the inventory, and whether it is selected.
    struct Shown {
        std::optional<std::string> type;
        int count = 0;
        bool selected = false;
        bool operator==(const Shown&) const = default;
    };

    // Paints the slot on ui; with fast paths, only when what it shows has changed.
    void draw();
    // What draw() paints while the slot holds item.
    [[nodiscard]] Shown shown_with(const std::optional<std::string>& item) const;
    // The bar painted over every slot: the next draw paints this one again.
    void forget_painted() { painted_.reset(); }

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
    // What the slot shows on ui now, if it has been painted since the bar was.
    std::optional<Shown> painted_;
    // The item's image scaled to the slot; remade only when the item changes.
    std::optional<std::string> scaled_type_;
    SurfaceHandle scaled_image_;
    // The rendered count, scaled to its square; remade only when the count changes.
    int shown_count_ = -1;
    SurfaceHandle count_image_;
};

}  // namespace glimmet
