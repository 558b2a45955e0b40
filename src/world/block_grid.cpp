/*
 * Indexes placed blocks by grid corner, so that a redraw can find the blocks a rectangle may touch
 * without walking through them all. The slots cover the screen plus reach extra cells to the left
 * and above. Corners without a slot are only remembered and counted, with no picture or rectangle
 * kept. Each new corner takes the running count as its order, which later decides what lies on
 * top.
 */
#include "world/block_grid.h"

#include "world/block.h"

#include <algorithm>

namespace glimmet {

// Rounds up, so a partly visible last cell gets a slot: a width of 100 with cells of 32 would need
// 4, plus reach.
BlockGrid::BlockGrid(int width, int height)
    : columns_((width + cell - 1) / cell + reach),
      rows_((height + cell - 1) / cell + reach),
      slots_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

// Division rounds toward zero, so without the remainder test a corner at -1 would land in the slot
// of corner 0.
BlockGrid::Slot* BlockGrid::slot_at(GridPosition corner) {
    const int column = corner.x / cell + reach;
    const int row = corner.y / cell + reach;
    if (corner.x % cell != 0 || corner.y % cell != 0 || column < 0 || row < 0 || column >= columns_ || row >= rows_) {
        return nullptr;
    }
    return &slots_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                   static_cast<std::size_t>(column)];
}

void BlockGrid::place(const Block& block) {
    Slot* slot = slot_at(block.pos);
    if (slot == nullptr) {
        if (std::find(off_screen_.begin(), off_screen_.end(), block.pos) == off_screen_.end()) {
            off_screen_.push_back(block.pos);
            ++corners_;
        }
        return;
    }
    // Placing on a used corner swaps the picture but keeps its order and the count.
    if (!slot->used) {
        *slot = {true, corners_, nullptr};
        ++corners_;
    }
    slot->image = block.img;
    placed_.push_back({block.pos.x, block.pos.y, side, side});
}

// The swap leaves placed_ empty, so each rectangle is handed out once.
std::vector<SDL_Rect> BlockGrid::take_placed() {
    std::vector<SDL_Rect> taken;
    taken.swap(placed_);
    return taken;
}

void BlockGrid::clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    off_screen_.clear();
    placed_.clear();
    corners_ = 0;
}

std::vector<BlockGrid::Shown> BlockGrid::over(const std::vector<SDL_Rect>& rects) const {
    std::vector<Shown> found;
    // Marks slots already found, so a block under two overlapping rectangles is listed once.
    std::vector<bool> taken(slots_.size(), false);
    for (const SDL_Rect& rect : rects) {
        // Corners from one block side left and up of the rectangle reach into it.
        const int first_column = std::max((rect.x - side + 1 + reach * cell) / cell, 0);
        const int first_row = std::max((rect.y - side + 1 + reach * cell) / cell, 0);
        // Uses the rectangle's last pixel, not the one past it: x = 0 and one cell wide ends in
        // column reach.
        const int last_column = std::min((rect.x + rect.w - 1) / cell + reach, columns_ - 1);
        const int last_row = std::min((rect.y + rect.h - 1) / cell + reach, rows_ - 1);
        for (int row = first_row; row <= last_row; ++row) {
            for (int column = first_column; column <= last_column; ++column) {
                const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                                       static_cast<std::size_t>(column);
                const Slot& slot = slots_[at];
                if (slot.used && !taken[at]) {
                    taken[at] = true;
                    found.push_back({slot.order, slot.image, {(column - reach) * cell, (row - reach) * cell}});
                }
            }
        }
    }
    // The scan runs row by row, so placing order is restored here for blocks that overlap.
    std::sort(found.begin(), found.end(), [](const Shown& a, const Shown& b) { return a.order < b.order; });
    return found;
}

}  // namespace glimmet
