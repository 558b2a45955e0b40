/*
 * Works out which rectangles of the world surface to draw again by comparing each tree's and
 * leaf's coming draw with a stored copy of its last one. plan() starts a frame: it empties
 * changed_, fills it from the trees, and builds the redraw list from that and the last cursor.
 * cursor_drawn() has to follow in the same frame, as it adds the cursor's changes to changed_ and
 * stores its rectangles for the next plan().
 */
#include "world/redraw/world_redraw.h"

#include "scenery/leaf.h"
#include "scenery/tree_sprite.h"

#include <algorithm>
#include <cstdlib>

namespace glimmet {

WorldRedraw::WorldRedraw(int width, int height) : region_(width, height) {}

void WorldRedraw::about_to_draw(TreeSprite& tree, TreeDrawn& drawn) {
    drawn.scale = tree.scale;
    drawn.flip = tree.flip;
    drawn.turned = tree.wobbling();
    drawn.image = tree.image;
    drawn.rect = tree.reach();
    drawn.leaves.resize(tree.leafs.size());
    for (std::size_t i = 0; i < tree.leafs.size(); ++i) {
        about_to_draw(tree.leafs[i], drawn.leaves[i]);
    }
}

void WorldRedraw::about_to_draw(Leaf& leaf, LeafDrawn& drawn) {
    const SmallPicture* picture = leaf.picture();
    // When there is no picture, the record's old one stays in place, and known keeps it from being
    // compared.
    drawn.known = picture != nullptr;
    if (picture != nullptr) {
        drawn.picture = *picture;
    }
    drawn.rect = leaf.rect();
}

// The angle is not recorded, so two wobbling frames cannot be told equal; the first still frame
// after a wobble counts as different too.
bool WorldRedraw::same(const TreeDrawn& before, const TreeDrawn& now) {
    return !before.turned && !now.turned && before.image == now.image &&
           SDL_RectEquals(&before.rect, &now.rect) == SDL_TRUE && before.scale == now.scale && before.flip == now.flip;
}

void WorldRedraw::note(const SDL_Rect& rect) {
    if (rect.w > 0 && rect.h > 0) {
        changed_.push_back(rect);
    }
}

void WorldRedraw::compare(const TreeDrawn* before, const TreeDrawn& now) {
    if (before == nullptr || !same(*before, now)) {
        if (before != nullptr) {
            note(before->rect);
        }
        note(now.rect);
    }
    // Leaves pair up by index: going from 5 leaves to 3 compares 0 to 2 and leaves 3 and 4 to the
    // last loop.
    const std::size_t kept = before != nullptr ? before->leaves.size() : 0;
    for (std::size_t i = 0; i < now.leaves.size(); ++i) {
        if (i < kept && before->leaves[i] == now.leaves[i]) {
            continue;
        }
        if (i < kept) {
            note(before->leaves[i].rect);
        }
        note(now.leaves[i].rect);
    }
    for (std::size_t i = now.leaves.size(); i < kept; ++i) {
        note(before->leaves[i].rect);
    }
}

void WorldRedraw::forget(const TreeDrawn& before) {
    note(before.rect);
    for (const LeafDrawn& leaf : before.leaves) {
        note(leaf.rect);
    }
}

void WorldRedraw::plan(const std::vector<std::unique_ptr<TreeSprite>>& trees) {
    changed_.clear();
    ++frame_;
    for (const auto& tree : trees) {
        // A felled tree is taken away before the trees draw.
        if (tree->felled()) {
            continue;
        }
        about_to_draw(*tree, now_);
        const auto [at, is_new] = trees_.try_emplace(tree.get());
        compare(is_new ? nullptr : &at->second, now_);
        std::swap(at->second, now_);  // both keep their storage for the next frame
        // Set only after the swap, since now_ carries an old frame number in.
        at->second.frame = frame_;
    }
    // Trees not stamped this frame are felled or gone. Their pointer may dangle, so forget() works
    // from the stored rectangles alone.
    std::erase_if(trees_, [this](const auto& entry) {
        if (entry.second.frame != frame_) {
            forget(entry.second);
            return true;
        }
        return false;
    });
    region_.clear();
    region_.add(changed_);
    // The last cursor is redrawn over each time, but enters changed_ only when its place or item
    // changes.
    region_.add(cursor_rects_);
    redraw_ = region_.rects();
}

void WorldRedraw::cursor_drawn(const std::vector<SDL_Rect>& rects, const std::optional<std::string>& item) {
    const bool same_place = std::equal(rects.begin(), rects.end(), cursor_rects_.begin(), cursor_rects_.end(),
                                       [](const SDL_Rect& a, const SDL_Rect& b) { return SDL_RectEquals(&a, &b); });
    if (!same_place || item != cursor_item_) {
        changed_.insert(changed_.end(), cursor_rects_.begin(), cursor_rects_.end());
        changed_.insert(changed_.end(), rects.begin(), rects.end());
    }
    cursor_rects_ = rects;
    cursor_item_ = item;
}

}  // namespace glimmet
