// The world's redraw bookkeeping: where each frame can differ from the one
// before, what must be drawn again on the world surface, and the placed blocks by cell.
#pragma once

#include "damage/damage.h"
#include "damage/tile_region.h"
#include "hud/hot_bar_item.h"

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

namespace glimmet {

class Glimmet;
class Menu;

// Where a frame of the screen can differ from the frame presented before it,
// known before anything is drawn: what changed on the world surface last frame,
// new blocks, the player and the bee, the hot bar's and the overlays' content.
// Everything else is drawn again onto pixels that already show it.
class ScreenDamage {
public:
    explicit ScreenDamage(Glimmet& game);

    // At the frame's start; whole when the last frame is not known or the damage is large.
    Damage collect(const std::vector<SDL_Rect>& world_changed, const std::vector<SDL_Rect>& blocks_placed);
    // Once the player, the bee and the hot bar have drawn and before the overlays draw.
    void remember();

    // Above this share of the screen one whole frame is cheaper than its parts.
    static constexpr double most_share = 0.6;

private:
    struct OverlayShown {
        bool open = false;
        int alpha = 0;
        std::string title;
        std::vector<std::string> texts;
        bool operator==(const OverlayShown&) const = default;
    };

    [[nodiscard]] std::array<OverlayShown, 3> overlays_now() const;
    // False when an overlay opened, closed or changed its veil or title: the whole screen changes.
    bool add_overlays(TileRegion& region) const;
    void add_player_and_bee(TileRegion& region) const;

    Glimmet* game_;
    TileRegion region_;
    bool remembered_ = false;
    SDL_Surface* player_image_ = nullptr;
    SDL_Rect player_{};
    std::vector<HotBarItem::Shown> hot_bar_;
    std::array<OverlayShown, 3> overlays_;
};

}  // namespace glimmet
