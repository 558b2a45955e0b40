/*
 * Marks rectangles on a grid of 16-pixel tiles and turns the marks back into rectangles that do
 * not overlap. Each touched tile keeps one span of rows, which add() widens, and the first and
 * last touched tile rows are noted alongside. clear() and rects() walk just that range of rows, so
 * it has to take in every marked tile.
 */
#include "damage/tile_region.h"

#include <algorithm>
#include <cstddef>

namespace glimmet {

// Rounded up, so that a part tile at the right or bottom edge has a cell: a width of 100 gives 115
// / 16 = 7 columns. The row range starts out empty, from rows_ to -1.
TileRegion::TileRegion(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      columns_((width_ + tile - 1) / tile),
      rows_((height_ + tile - 1) / tile),
      first_row_(rows_),
      rows_covered_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

void TileRegion::add(const SDL_Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    // In 64 bits: far-off positions must not overflow.
    const long long left = std::max<long long>(rect.x, 0);
    const long long top = std::max<long long>(rect.y, 0);
    const long long right = std::min<long long>(static_cast<long long>(rect.x) + rect.w, width_);
    const long long bottom = std::min<long long>(static_cast<long long>(rect.y) + rect.h, height_);
    if (left >= right || top >= bottom) {
        return;
    }
    // On the surface now, so in int; dividing by the constant tile is a shift.
    const int first_column = static_cast<int>(left) / tile;
    // The right and bottom edges are exclusive: x 10 and width 6 end at 16 and touch column 0
    // alone.
    const int last_column = static_cast<int>(right - 1) / tile;
    const int first_row = static_cast<int>(top) / tile;
    const int last_row = static_cast<int>(bottom - 1) / tile;
    first_row_ = std::min(first_row_, first_row);
    last_row_ = std::max(last_row_, last_row);
    for (int row = first_row; row <= last_row; ++row) {
        const int tile_top = row * tile;
        // A rectangle over rows 10 to 40 gives its three tiles the spans 10 to 16, 0 to 16 and 0
        // to 8.
        const auto top_in_tile = static_cast<Uint8>(std::max(static_cast<int>(top) - tile_top, 0));
        const auto bottom_in_tile = static_cast<Uint8>(std::min(static_cast<int>(bottom) - tile_top, tile));
        Rows* cell = rows_covered_.data() + static_cast<std::ptrdiff_t>(row) * columns_;
        for (int column = first_column; column <= last_column; ++column) {
            Rows& rows = cell[column];
            // A touched tile's bottom is at least 1, so 0 can stand for untouched, and a tile is
            // counted once however many rectangles hit it.
            if (rows.bottom == 0) {
                rows = {top_in_tile, bottom_in_tile};
                ++tiles_marked_;
            } else {
                // With one span per tile a gap is covered too: 0 to 2 and 10 to 12 become 0 to 12.
                rows = {std::min(rows.top, top_in_tile), std::max(rows.bottom, bottom_in_tile)};
            }
        }
    }
}

void TileRegion::add(const std::vector<SDL_Rect>& rects) {
    for (const SDL_Rect& rect : rects) {
        add(rect);
    }
}

void TileRegion::clear() {
    if (last_row_ >= first_row_) {
        const auto from = static_cast<std::ptrdiff_t>(first_row_) * columns_;
        const auto to = static_cast<std::ptrdiff_t>(last_row_ + 1) * columns_;
        std::fill(rows_covered_.begin() + from, rows_covered_.begin() + to, Rows{});
    }
    tiles_marked_ = 0;
    first_row_ = rows_;
    last_row_ = -1;
}

// Counts whole tiles, so a tile with one covered row weighs as much as a full one.
double TileRegion::covered_share() const {
    return rows_covered_.empty() ? 0.0 : static_cast<double>(tiles_marked_) / static_cast<double>(rows_covered_.size());
}

std::vector<SDL_Rect> TileRegion::rects() const {
    std::vector<SDL_Rect> found;
    if (tiles_marked_ == 0) {
        return found;
    }
    // The rectangles reaching the bottom of the row above, by the run of columns they span.
    struct Open {
        int from;
        int to;
        std::size_t index;
    };
    std::vector<Open> open;
    std::vector<Open> next;
    for (int row = first_row_; row <= last_row_; ++row) {
        next.clear();
        const int top = row * tile;
        const int row_height = std::min(tile, height_ - top);
        const Rows* cells = rows_covered_.data() + static_cast<std::ptrdiff_t>(row) * columns_;
        for (int column = 0; column < columns_;) {
            if (cells[column].bottom == 0) {
                ++column;
                continue;
            }
            int end = column;
            Rows run{cells[column].top, 0};
            while (end < columns_ && cells[end].bottom != 0) {
                // The run takes the highest top and the lowest bottom among its tiles, so it may
                // cover rows that some of them do not.
                run = {std::min(run.top, cells[end].top), std::max(run.bottom, cells[end].bottom)};
                ++end;
            }
            // A run starting below its tile's top edge cannot meet the rectangle above, so it
            // begins a new one.
            const auto above = run.top != 0 ? open.end() : std::find_if(open.begin(), open.end(), [&](const Open& o) {
                return o.from == column && o.to == end;
            });
            std::size_t index = found.size();
            if (above != open.end()) {
                index = above->index;
                // Measured from the rectangle's own top: y 10, continued in the tile row at 16
                // down to row 8, gives a height of 14.
                found[index].h = top + run.bottom - found[index].y;
            } else {
                const int left = column * tile;
                found.push_back({left, top + run.top, std::min(end * tile, width_) - left, run.bottom - run.top});
            }
            // A run that stops short of the edge is not carried over, or the next row would be
            // joined across a gap.
            if (run.bottom == row_height) {
                next.push_back({column, end, index});
            }
            column = end;
        }
        open.swap(next);
    }
    // Runs in one row of tiles start at different heights; clip regions want them by their tops.
    std::stable_sort(found.begin(), found.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.y < b.y; });
    return found;
}

}  // namespace glimmet
