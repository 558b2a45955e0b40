#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// A region of a surface kept as the grid tiles it touches, each with the rows
// inside it that its rectangles cover, so that it always comes out as
// rectangles that do not overlap (a blend clipped to them touches each pixel
// once). Only the rows are kept tight: a tile's row is one cache line, and a
// leaf a few pixels high then costs a few rows, not the tile's sixteen.
class TileRegion {
public:
    TileRegion(int width, int height);

    // The side of a tile. 8, 24 and 32 were all slower: smaller tiles split big
    // damage into more rectangles, larger ones redraw more around each leaf.
    static constexpr int tile = 16;

    // Adds the tiles the rectangle touches inside the surface.
    void add(const SDL_Rect& rect);
    void add(const std::vector<SDL_Rect>& rects);
    void clear();

    [[nodiscard]] bool empty() const { return tiles_marked_ == 0; }
    // The share of the surface covered, from 0 to 1.
    [[nodiscard]] double covered_share() const;
    // Rows of touched tiles as runs, each over the rows its tiles cover, and a run joined to
    // the one below it when they span the same columns and meet at the tiles' edge.
    [[nodiscard]] std::vector<SDL_Rect> rects() const;

private:
    int width_;
    int height_;
    int columns_;
    int rows_;
    long tiles_marked_ = 0;
    int first_row_;  // the rows with touched tiles, so that few are looked at
    int last_row_ = -1;
    // The rows a tile's rectangles cover, from the tile's top edge; empty (0 to 0) for an untouched tile.
    struct Rows {
        Uint8 top = 0;
        Uint8 bottom = 0;
    };
    std::vector<Rows> rows_covered_;
};

}  // namespace glimmet
