/*
 * Tracks which block lies topmost over each grid cell and composes screen areas from that. place()
 * writes a block into the cells it covers, so copy_over() looks up a slot instead of searching the
 * blocks. Corners and covered cells share the same slots, and index_of() gives slots_.size() for a
 * position that has none. Order numbers count corners, off-screen ones included, and settle which
 * block is on top.
 */
#include "world/redraw/block_grid.h"

#include "drawing/exact/opaque_copy.h"
#include "world/block.h"

#include <algorithm>

namespace glimmet {

// Sizes round up to whole cells, plus the reach for corners left of or above the screen: a width
// of 100 gives 7 + 3 = 10 columns.
BlockGrid::BlockGrid(int width, int height)
    : columns_((width + cell - 1) / cell + reach),
      rows_((height + cell - 1) / cell + reach),
      slots_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

std::size_t BlockGrid::index_of(GridPosition corner) const {
    // A corner at x = -48 lands in column 0 and one at x = 0 in column 3.
    const int column = corner.x / cell + reach;
    const int row = corner.y / cell + reach;
    if (corner.x % cell != 0 || corner.y % cell != 0 || column < 0 || row < 0 || column >= columns_ || row >= rows_) {
        return slots_.size();
    }
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
}

void BlockGrid::place(const Block& block) {
    const std::size_t at = index_of(block.pos);
    if (at == slots_.size()) {
        if (std::find(off_screen_.begin(), off_screen_.end(), block.pos) == off_screen_.end()) {
            off_screen_.push_back(block.pos);
            ++corners_;
        }
        return;
    }
    Slot& slot = slots_[at];
    if (!slot.used) {
        // A new corner has the highest order so far, so dropping the old top loses nothing: the
        // loop below writes this cell again.
        slot = {true, corners_, nullptr, std::nullopt};
        ++corners_;
    }
    slot.image = block.img;
    const Shown shown{slot.order, slot.image, {block.pos.x, block.pos.y}};
    for (int y = 0; y < side; y += cell) {
        for (int x = 0; x < side; x += cell) {
            const std::size_t covered = index_of({block.pos.x + x, block.pos.y + y});
            // Equal order means the same corner, so a replaced block shows its new image, while a
            // block first placed at a later corner stays on top.
            if (covered != slots_.size() && (!slots_[covered].top || slots_[covered].top->order <= shown.order)) {
                slots_[covered].top = shown;
            }
        }
    }
    placed_.push_back({block.pos.x, block.pos.y, side, side});
}

const BlockGrid::Shown* BlockGrid::top_at(int x, int y) const {
    const std::size_t at = index_of({x / cell * cell, y / cell * cell});
    return at != slots_.size() && slots_[at].top ? &*slots_[at].top : nullptr;
}

bool BlockGrid::copy_over(SDL_Surface* world, const SDL_Rect& area, SDL_Surface* screen) const {
    const SDL_Rect whole{0, 0, std::min(world->w, screen->w), std::min(world->h, screen->h)};
    SDL_Rect inside{};
    if (SDL_IntersectRect(&area, &whole, &inside) == SDL_FALSE) {
        return true;
    }
    const int right = inside.x + inside.w;
    const int bottom = inside.y + inside.h;
    for (int top = inside.y; top < bottom;) {
        const int row_end = std::min((top / cell + 1) * cell, bottom);
        for (int left = inside.x; left < right;) {
            // A run of cells with the same block over them, or none, is one copy.
            const Shown* block = top_at(left, top);
            int run_end = std::min((left / cell + 1) * cell, right);
            while (run_end < right && top_at(run_end, top) == block) {
                run_end = std::min(run_end + cell, right);
            }
            SDL_Surface* image = block != nullptr ? block->image : world;
            const SDL_Point at = block != nullptr ? block->at : SDL_Point{0, 0};
            // Block images are read relative to the block's corner: for a block at x = 32, the
            // cell at 48 is read from 16 on.
            const SDL_Rect from{left - at.x, top - at.y, run_end - left, row_end - top};
            if (!copy_opaque(image, from, screen, {left, top})) {
                return false;
            }
            left = run_end;
        }
        top = row_end;
    }
    return true;
}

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

}  // namespace glimmet
