/*
 * Keeps a process-wide list of the living clip regions, so that a draw finds its limit from the
 * surface alone. The constructor also prepares the running bottoms that for_each_part searches.
 */
#include "damage/clip_region.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace glimmet {

namespace {

// Never destroyed, like the draw recorders' list.
std::vector<const ClipRegion*>& live_regions() {
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): one list for the whole process
    static auto* regions = new std::vector<const ClipRegion*>();
    return *regions;
}

}  // namespace

ClipRegion::ClipRegion(SDL_Surface* target, const std::vector<SDL_Rect>& rects) : target_(target), rects_(&rects) {
    if (!std::ranges::is_sorted(rects, {}, &SDL_Rect::y)) {
        throw std::invalid_argument("clip region rectangles must come in order of their top edges");
    }
    lowest_bottom_.reserve(rects.size());
    long long lowest = std::numeric_limits<long long>::min();
    for (const SDL_Rect& rect : rects) {
        // Widened before adding, so y + h cannot overflow an int. Bottoms 10, 30, 20 are kept as
        // 10, 30, 30: never falling, as the binary search needs.
        lowest = std::max(lowest, static_cast<long long>(rect.y) + rect.h);
        lowest_bottom_.push_back(lowest);
    }
    // Listed last: a constructor that throws runs no destructor to take the pointer out again.
    live_regions().push_back(this);
}

ClipRegion::~ClipRegion() { std::erase(live_regions(), this); }

const ClipRegion* ClipRegion::on(SDL_Surface* target) {
    const auto& regions = live_regions();
    // The innermost region counts.
    const auto found =
        std::find_if(regions.rbegin(), regions.rend(), [target](const ClipRegion* r) { return r->target_ == target; });
    return found == regions.rend() ? nullptr : *found;
}

}  // namespace glimmet
