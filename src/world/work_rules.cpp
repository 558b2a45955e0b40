// The rules of work: chopping trees, turning felled trees into logs, and
// placing blocks on the grid.
#include "world/glimmet.h"

#include "rules/game_numbers.h"

#include <algorithm>
#include <ostream>

namespace glimmet {

namespace {

constexpr int damage_per_hit = 10;

}  // namespace

bool Glimmet::attack() { return attack_at(input().pointer()); }

bool Glimmet::attack_at(SDL_Point pointer) {
    const SDL_Rect hit_box = mouse_box.rect_at(pointer);
    bool hit = false;
    // The loop goes on after a hit, so one blow strikes all trees that the hit box touches.
    for (const auto& tree : trees) {
        const SDL_Rect square = tree->rect();
        if (SDL_HasIntersection(&hit_box, &square) == SDL_TRUE) {
            // A tree at 25 goes to 15, 5 and -5, so the third hit fells it; it stays in trees
            // until process_deaths().
            tree->health -= damage_per_hit;
            tree->shake();
            hit = true;
        }
    }
    if (hit) {
        axe_sound.play_once();
        world_changed();
    }
    return hit;
}

void Glimmet::process_deaths() {
    for (const auto& tree : trees) {
        if (tree->health <= 0) {
            // A missing entry starts at 0. The logs are counted before the erase below, which
            // removes the trees in the same call, so each one pays once.
            int& logs = inventory[log_item];
            logs = static_cast<int>(game_numbers::logs_after_felling(logs, 1));
        }
    }
    std::erase_if(trees, [](const auto& tree) { return tree->health <= 0; });
}

void Glimmet::place_block() { place_block_at(input().pointer()); }

void Glimmet::place_block_at(SDL_Point pointer) {
    const GridPosition cell = mouse_box.nearest_block_pos_at(pointer);
    const std::optional<std::string>& item = hotbar.selected().type;
    // An empty slot has nothing to build with.
    if (!item) {
        return;
    }
    // The cell's text is the key, so building on a taken cell replaces its block. The map has to
    // change first: note_block_record() compares its size with the records to tell a new cell from
    // a taken one.
    const Block& placed = blocks.insert_or_assign(cell.text(), Block(*this, *item, cell));
    block_grid_.place(placed);
    note_block_record(placed);
    world_changed();

    std::ostream& out = trace();
    out << '{';
    bool first = true;
    for (const auto& [key, block] : blocks) {
        out << (first ? "" : ", ") << '\'' << key << "': " << block.text();
        first = false;
    }
    out << "}\n";
}

}  // namespace glimmet
