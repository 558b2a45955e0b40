/*
 * Paints a base image and the opaque tiles over it with plain row copies, writing each target
 * pixel once rather than once per layer. All checks come first, so a false return leaves the
 * target untouched. It then records the topmost tile for each grid cell, joins equal neighbours in
 * a row of cells into runs, and copies those runs line by line.
 */
#include "platform/tile_copy.h"

#include "platform/fast_path_use.h"
#include "platform/opaque_copy.h"
#include "platform/surface_pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace glimmet {

bool copy_tiles_on_grid(SDL_Surface* base, const std::vector<OpaqueTile>& tiles, int cell, SDL_Surface* target) {
    // A cell of zero would divide by zero below, and rows are addressed as Uint32, hence four
    // bytes per pixel.
    if (cell <= 0 || target->format->BytesPerPixel != 4 || !whole_surface_clip(target) || SDL_MUSTLOCK(target)) {
        return false;
    }
    const auto copied = [target](SDL_Surface* image) { return copies_bytes(image, target); };
    if (!copied(base) || base->w != target->w || base->h != target->h) {
        return false;
    }
    // Negative positions pass too if they are multiples: with cells of 16, -32 is on the grid and
    // -8 is not.
    const auto on_grid = [cell](int value) { return value % cell == 0; };
    for (const OpaqueTile& tile : tiles) {
        if (!copied(tile.image) || !on_grid(tile.at.x) || !on_grid(tile.at.y) || !on_grid(tile.image->w) ||
            !on_grid(tile.image->h)) {
            return false;
        }
    }
    // Rounded up, so a partial cell at the edge counts: 100 pixels in cells of 16 make 7 columns,
    // the last 4 pixels wide.
    const int columns = (target->w + cell - 1) / cell;
    const int rows = (target->h + cell - 1) / cell;
    // For every cell of the target, the last tile that covers it; -1 for the base.
    std::vector<int> owner(static_cast<std::size_t>(columns) * rows, -1);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const OpaqueTile& tile = tiles[i];
        // The grid check made these divisions exact, so negatives need no rounding: with cells of
        // 16, a tile 64 wide at -32 spans -2 to 2 and is cut to 0 to 2.
        const int left = std::max(tile.at.x / cell, 0);
        const int right = std::min(tile.at.x / cell + tile.image->w / cell, columns);
        const int top = std::max(tile.at.y / cell, 0);
        const int bottom = std::min(tile.at.y / cell + tile.image->h / cell, rows);
        for (int row = top; row < bottom; ++row) {
            // Later tiles overwrite earlier ones, which keeps the drawing order. For a tile wholly
            // off the left side right - left is negative, and the maximum makes it a fill of
            // nothing.
            std::fill_n(owner.begin() + static_cast<std::ptrdiff_t>(row) * columns + left, std::max(right - left, 0),
                        static_cast<int>(i));
        }
    }
    struct Run {
        int from;
        int to;
        SDL_Surface* image;
        SDL_Point at;
    };
    std::vector<Run> runs;
    for (int row = 0; row < rows; ++row) {
        runs.clear();
        const int* cells = owner.data() + static_cast<std::ptrdiff_t>(row) * columns;
        for (int column = 0; column < columns;) {
            const int who = cells[column];
            int end = column + 1;
            while (end < columns && cells[end] == who) {
                ++end;
            }
            const OpaqueTile& tile = who >= 0 ? tiles[static_cast<std::size_t>(who)] : OpaqueTile{base, {0, 0}};
            // The last cell may stick out past the target, so the run ends at its width: 100, not
            // 112, in the example of 7 columns.
            runs.push_back({column * cell, std::min(end * cell, target->w), tile.image, tile.at});
            column = end;
        }
        const int bottom = std::min((row + 1) * cell, target->h);
        for (int y = row * cell; y < bottom; ++y) {
            Uint32* to = row_of(target, y);
            for (const Run& run : runs) {
                // Taking off the tile's position turns target coordinates into the image's own: x
                // = 48 under a tile at 32 is its column 16.
                const Uint32* from = row_of(run.image, y - run.at.y) + (run.from - run.at.x);
                const int count = run.to - run.from;
                if (count == 16) {
                    std::memcpy(to + run.from, from, 64);  // one cell: a fixed-size copy the compiler inlines
                } else {
                    std::memcpy(to + run.from, from, static_cast<std::size_t>(count) * 4);
                }
            }
        }
    }
    ++fast_path_use().tiled_copies;
    return true;
}

}  // namespace glimmet
