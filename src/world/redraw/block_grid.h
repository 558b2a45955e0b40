#pragma once

#include "hud/grid_position.h"
#include "rules/game_numbers.h"

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace glimmet {

class Block;

// The placed blocks that can show on the screen, indexed by their corner on the
// 16-pixel grid, so the blocks over a small area are found without looking at
// every block. Each keeps its place in the block map's order.
class BlockGrid {
public:
    BlockGrid(int width, int height);

    // A block placed at its corner, new or replacing the one there.
    void place(const Block& block);
    void clear();
    // Where blocks were placed since the last call.
    std::vector<SDL_Rect> take_placed();
    // Every block placed, on the screen or not, each corner counted once.
    [[nodiscard]] std::size_t count() const { return corners_; }

    struct Shown {
        std::size_t order;
        SDL_Surface* image;
        SDL_Point at;
    };
    // Copies area of the screen from the world surface and the blocks, each pixel
    // once, from the last block over it: blocks are opaque and cover whole cells.
    // False when an image is blended or colour-keyed; the area is then unfinished.
    bool copy_over(SDL_Surface* world, const SDL_Rect& area, SDL_Surface* screen) const;

    static constexpr int cell = game_numbers::grid_cell;
    static constexpr int side = game_numbers::block_side;

private:
    struct Slot {
        bool used = false;
        std::size_t order = 0;
        SDL_Surface* image = nullptr;
        std::optional<Shown> top;  // the last block over this slot's cell
    };
    // Corners from -48 on: a block further left or up does not reach the screen.
    static constexpr int reach = side / cell - 1;

    [[nodiscard]] std::size_t index_of(GridPosition corner) const;  // slots_.size() when outside
    [[nodiscard]] const Shown* top_at(int x, int y) const;

    int columns_;
    int rows_;
    std::vector<Slot> slots_;
    std::vector<GridPosition> off_screen_;  // corners counted but never shown
    std::vector<SDL_Rect> placed_;
    std::size_t corners_ = 0;
};

}  // namespace glimmet
