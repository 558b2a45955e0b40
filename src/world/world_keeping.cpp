// A kept world: the world restored from its record, and the snapshots taken of it.
#include "world/glimmet.h"

#include "drawing/surfaces.h"
#include "platform/utf8_path.h"
#include "rules/game_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmet {

namespace {

int count_for_play(const std::string& item, long long count) {
    if (count < 0 || count > std::numeric_limits<int>::max()) {
        throw StartupError("the kept world's count of " + item + " does not fit");
    }
    return static_cast<int>(count);
}

}  // namespace

// The trees come as the file has them: the layout's random draws are not made,
// while each tree's leaves draw theirs as every new tree's do.
std::vector<std::unique_ptr<TreeSprite>> Glimmet::restore_trees() {
    if (tree_imgs.empty()) {
        throw StartupError("no tree images (*.png) in " + utf8_of(assets_ / "oak_trees"));
    }
    std::vector<std::unique_ptr<TreeSprite>> restored;
    restored.reserve(kept_->trees.size());
    for (const TreeRecord& kept : kept_->trees) {
        const auto named = std::find(tree_image_names_.begin(), tree_image_names_.end(), kept.image);
        if (named == tree_image_names_.end()) {
            throw StartupError("the kept world's tree image " + kept.image + " is not in " +
                               utf8_of(assets_ / "oak_trees"));
        }
        SDL_Surface* image = tree_imgs[static_cast<std::size_t>(named - tree_image_names_.begin())].get();
        auto tree = std::make_unique<TreeSprite>(*this, image, kept.x, kept.y, kept.scale, kept.flip, background.get());
        tree->health = kept.health;
        restored.push_back(std::move(tree));
    }
    return restored;
}

void Glimmet::restore_the_rest() {
    for (const auto& [item, count] : kept_->inventory) {
        inventory.insert_or_assign(item, count_for_play(item, count));
    }
    // Placed again in their order, so the map lists them as when they were placed.
    for (const BlockRecord& kept : kept_->blocks) {
        const GridPosition cell{kept.x, kept.y};
        note_block_record(blocks.insert_or_assign(cell.text(), Block(*this, kept.item, cell)));
    }
    hotbar.next(kept_->selected);
    x = kept_->x;
    y = kept_->y;
}

// Called once the map holds placed. A new cell grew the map; a block on a cell
// already built on takes the old one's place, as in the map.
void Glimmet::note_block_record(const Block& placed) {
    if (block_records_.size() < blocks.size()) {
        block_records_.push_back({placed.pos.x, placed.pos.y, placed.type});
        return;
    }
    const auto same_cell = std::find_if(block_records_.begin(), block_records_.end(), [&placed](const auto& kept) {
        return kept.x == placed.pos.x && kept.y == placed.pos.y;
    });
    if (same_cell != block_records_.end()) {
        same_cell->item = placed.type;
    }
}

int Glimmet::selected_slot() const {
    const auto found =
        std::find_if(hotbar.items.begin(), hotbar.items.end(), [](const HotBarItem& item) { return item.selected; });
    return static_cast<int>(found - hotbar.items.begin());
}

WorldRecord Glimmet::snapshot() const {
    WorldRecord record;
    record.trees.reserve(trees.size());
    long long felled = 0;
    for (const auto& tree : trees) {
        if (tree->health <= 0) {
            ++felled;  // the next death pass takes it away
            continue;
        }
        const auto shown = std::find_if(tree_imgs.begin(), tree_imgs.end(),
                                        [&tree](const SurfaceHandle& image) { return image.get() == tree->image; });
        record.trees.push_back({tree->x, tree->y, tree->scale,
                                tree_image_names_.at(static_cast<std::size_t>(shown - tree_imgs.begin())), tree->flip,
                                tree->health});
    }
    record.inventory.reserve(inventory.size() + 1);
    for (const auto& [item, count] : inventory) {
        record.inventory.emplace_back(item, count);
    }
    if (felled > 0) {
        const auto log = std::find_if(record.inventory.begin(), record.inventory.end(),
                                      [](const auto& entry) { return entry.first == log_item; });
        if (log == record.inventory.end()) {
            record.inventory.emplace_back(log_item, game_numbers::logs_after_felling(0, felled));
        } else {
            log->second = game_numbers::logs_after_felling(log->second, felled);
        }
    }
    if (block_records_.size() == blocks.size()) {
        record.blocks = block_records_;
    } else {  // blocks set other than by placing them, as tests do
        record.blocks.reserve(blocks.size());
        for (const auto& [key, block] : blocks) {
            record.blocks.push_back({block.pos.x, block.pos.y, block.type});
        }
    }
    record.selected = selected_slot();
    // Past the reach only in the file: the player walks on unhindered.
    record.x = std::clamp(x, -game_numbers::player_reach, game_numbers::player_reach);
    record.y = std::clamp(y, -game_numbers::player_reach, game_numbers::player_reach);
    return record;
}

void Glimmet::keep_changes() {
    if (!keep_) {
        return;
    }
    const int slot = selected_slot();
    if (slot != seen_slot_ || x != seen_x_ || y != seen_y_) {
        world_changed();
        seen_slot_ = slot;
        seen_x_ = x;
        seen_y_ = y;
    }
    if (save_schedule_.due_after(std::lround(elapsed * 100.0))) {
        keep_(snapshot());
    }
}

}  // namespace glimmet
