// The heads-up display: the hot bar with its slots and the pointer cursor.
#pragma once

#include "drawing/surfaces.h"
#include "hud/hot_bar_item.h"
#include "platform/sdl_handles.h"
#include "rules/game_numbers.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmet {

class Glimmet;

// The ten-slot item bar at the bottom centre of the screen.
class HotBar {
public:
    explicit HotBar(Glimmet& game, int scale = 32, int num = game_numbers::hot_bar_slots,
                    std::optional<double> margin = std::nullopt);

    [[nodiscard]] HotBarItem& selected();
    // Moves the selection by step; past the end lands on slot 0, below 0 on the last.
    void next(int step);
    void draw();
    // Where draw() puts the bar on the screen.
    [[nodiscard]] SDL_Rect rect() const;
    // What each slot shows after the next draw(), in slot order.
    [[nodiscard]] std::vector<HotBarItem::Shown> shown() const;

    static constexpr Colour background{50, 50, 50};

    int scale;
    int num;
    double margin;
    SurfaceHandle ui;
    Glimmet* game;
    std::vector<HotBarItem> items;

private:
    // The item each slot holds at the next draw(): slot by slot, the inventory's
    // next name while there is one, else the slot's own.
    [[nodiscard]] std::vector<std::optional<std::string>> names_to_show() const;

    bool filled_ = false;
};

}  // namespace glimmet
