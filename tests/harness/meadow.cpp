/*
 * Answers questions about a meadow by reading the harness's world directly, without running a
 * frame. The two searches return the first match in a fixed order, so the same layout gives the
 * same answer, and throw when nothing fits.
 */
#include "harness/meadow.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace glimmet::testing {

int selected_slot(const WorldHarness& h) { return h.world->hotbar.selected().pos; }

int total_health(const WorldHarness& h) {
    return std::accumulate(h.world->trees.begin(), h.world->trees.end(), 0,
                           [](int sum, const auto& tree) { return sum + tree->health; });
}

TreeSprite& lone_tree(const WorldHarness& h) {
    for (const auto& tree : h.world->trees) {
        const SDL_Rect square = tree->rect();
        const bool alone = std::none_of(h.world->trees.begin(), h.world->trees.end(), [&](const auto& other) {
            const SDL_Rect other_square = other->rect();
            // A tree's square always meets itself, so the tree must be left out of its own
            // comparison.
            return other != tree && SDL_HasIntersection(&square, &other_square) == SDL_TRUE;
        });
        if (alone && tree->health == 100) {
            return *tree;
        }
    }
    throw std::runtime_error("no lone tree in this meadow");
}

SDL_Point open_ground(const WorldHarness& h) {
    for (int y = 2; y < 1078; y += 8) {
        // The box reaches 2 pixels each way, so starting at 2 keeps its left edge at 0; the last x
        // tried is 1914, whose box ends at 1916.
        for (int x = 2; x < 1918; x += 8) {
            const SDL_Rect box{x - 2, y - 2, 4, 4};
            const bool clear = std::none_of(h.world->trees.begin(), h.world->trees.end(), [&](const auto& tree) {
                const SDL_Rect square = tree->rect();
                return SDL_HasIntersection(&box, &square) == SDL_TRUE;
            });
            if (clear) {
                return {x, y};
            }
        }
    }
    throw std::runtime_error("no open ground");
}

long trace_lines_equal_to(const WorldHarness& h, const std::string& text) {
    const auto lines = h.trace_lines();
    return std::count(lines.begin(), lines.end(), text);
}

}  // namespace glimmet::testing
