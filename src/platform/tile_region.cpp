/*
 * Keeps a coarse map of the marked parts of a surface, one byte per square tile, and turns it back
 * into rectangles. Adding a rectangle marks each tile it touches, so the region may grow beyond
 * what was added but loses none of it within the surface. first_row_ and last_row_ bracket the
 * marked rows, so that clearing and scanning can skip the rest, and tiles_marked_ counts the set
 * bytes; these must change together with marked_.
 */
#include "platform/tile_region.h"

#include <algorithm>
#include <cstddef>

namespace glimmet {

// Negative sizes count as zero and give no tiles. Each value is computed from earlier ones, so the
// members must be declared in this order. first_row_ starts past the last row, so that the first
// minimum taken replaces it.
TileRegion::TileRegion(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      columns_((width_ + tile - 1) / tile),
      rows_((height_ + tile - 1) / tile),
      first_row_(rows_),
      marked_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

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
    // right is exclusive; without the -1 a rectangle ending on a tile edge would mark the next
    // tile too. Were tile 16, right = 32 gives column 1, not 2.
    const int last_column = static_cast<int>(right - 1) / tile;
    const int first_row = static_cast<int>(top) / tile;
    const int last_row = static_cast<int>(bottom - 1) / tile;
    first_row_ = std::min(first_row_, first_row);
    last_row_ = std::max(last_row_, last_row);
    for (int row = first_row; row <= last_row; ++row) {
        for (int column = first_column; column <= last_column; ++column) {
            Uint8& cell = marked_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                                  static_cast<std::size_t>(column)];
            // Overlapping rectangles count a tile once, which keeps covered_share at 1 or below.
            if (cell == 0) {
                cell = 1;
                ++tiles_marked_;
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
    // False for an empty region, whose first row lies past its last, so there is nothing to wipe.
    if (last_row_ >= first_row_) {
        const auto from = static_cast<std::ptrdiff_t>(first_row_) * columns_;
        const auto to = static_cast<std::ptrdiff_t>(last_row_ + 1) * columns_;
        std::fill(marked_.begin() + from, marked_.begin() + to, Uint8{0});
    }
    tiles_marked_ = 0;
    first_row_ = rows_;
    last_row_ = -1;
}

// A share of tiles, not pixels: a narrow tile at the edge weighs as much as a full one.
double TileRegion::covered_share() const {
    return marked_.empty() ? 0.0 : static_cast<double>(tiles_marked_) / static_cast<double>(marked_.size());
}

// Finds the runs of marked tiles in each row and lengthens the rectangle above when it spans
// exactly the same columns; otherwise a new one starts. The results do not overlap and are ordered
// by top, then left. Columns 2 to 3 marked in two rows give one rectangle; 2 to 3 above 2 to 4
// give two.
std::vector<SDL_Rect> TileRegion::rects() const {
    std::vector<SDL_Rect> found;
    if (tiles_marked_ == 0) {
        return found;
    }
    // The rectangles still open at the row above, by the run of columns they span.
    struct Open {
        int from;
        int to;
        // An index rather than a pointer, since found may move its elements as it grows.
        std::size_t index;
    };
    std::vector<Open> open;
    std::vector<Open> next;
    for (int row = first_row_; row <= last_row_; ++row) {
        next.clear();
        const int top = row * tile;
        const int bottom = std::min(top + tile, height_);
        for (int column = 0; column < columns_;) {
            const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
            if (marked_[at + static_cast<std::size_t>(column)] == 0) {
                ++column;
                continue;
            }
            int end = column + 1;
            while (end < columns_ && marked_[at + static_cast<std::size_t>(end)] != 0) {
                ++end;
            }
            const auto same =
                std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.from == column && o.to == end; });
            if (same != open.end()) {
                // Measured from the new bottom, not by adding a tile, so a short last row comes
                // out right: with tile 16 and height 20, h becomes 20, not 32.
                found[same->index].h = bottom - found[same->index].y;
                next.push_back(*same);
            } else {
                const int left = column * tile;
                found.push_back({left, top, std::min(end * tile, width_) - left, bottom - top});
                next.push_back({column, end, found.size() - 1});
            }
            column = end;
        }
        // Only rectangles that reached this row stay open, so a row's gap ends one for good.
        open.swap(next);
    }
    return found;
}

}  // namespace glimmet
