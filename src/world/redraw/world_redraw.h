#pragma once

#include "damage/tile_region.h"
#include "drawing/exact/small_picture.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace glimmet {

class TreeSprite;
class Leaf;

// What the world surface needs redrawn each frame: the places where a tree or a
// leaf draws differently from the frame before, and the cursor's last place
// (the cursor is drawn last, after the input). Also where the surface changed,
// which the screen shows one frame later.
class WorldRedraw {
public:
    WorldRedraw(int width, int height);

    // Before the refill: compares what every tree and leaf is about to draw with what it drew.
    void plan(const std::vector<std::unique_ptr<TreeSprite>>& trees);
    // The rectangles to refill with sky and draw into; they do not overlap.
    [[nodiscard]] const std::vector<SDL_Rect>& redraw() const { return redraw_; }

    // After the input: what the cursor drew (nothing when it was not drawn).
    void cursor_drawn(const std::vector<SDL_Rect>& rects, const std::optional<std::string>& item);

    // Where the world surface may differ from the frame before, once the cursor has drawn.
    [[nodiscard]] const std::vector<SDL_Rect>& changed() const { return changed_; }

private:
    // A leaf is known by the pixels it draws: a small turn often leaves them as they were.
    struct LeafDrawn {
        SDL_Rect rect{};
        bool known = false;  // false when the leaf's picture is not kept: it counts as changed
        SmallPicture picture;
        bool operator==(const LeafDrawn& other) const {
            return known && other.known && SDL_RectEquals(&rect, &other.rect) == SDL_TRUE && picture == other.picture;
        }
    };
    struct TreeDrawn {
        SDL_Surface* image = nullptr;  // what it is drawn from
        SDL_Rect rect{};
        int scale = 0;
        int flip = 0;
        bool turned = false;  // drawn while wobbling: at some angle within rect
        std::vector<LeafDrawn> leaves;
        long frame = 0;  // the last frame the tree drew in
    };

    static void about_to_draw(TreeSprite& tree, TreeDrawn& drawn);
    static void about_to_draw(Leaf& leaf, LeafDrawn& drawn);
    static bool same(const TreeDrawn& before, const TreeDrawn& now);
    void compare(const TreeDrawn* before, const TreeDrawn& now);
    void forget(const TreeDrawn& before);
    void note(const SDL_Rect& rect);

    std::unordered_map<const TreeSprite*, TreeDrawn> trees_;
    TreeDrawn now_;  // what the tree at hand is about to draw
    long frame_ = 0;
    std::vector<SDL_Rect> cursor_rects_;
    std::optional<std::string> cursor_item_;
    std::vector<SDL_Rect> changed_;
    TileRegion region_;
    std::vector<SDL_Rect> redraw_;
};

}  // namespace glimmet
