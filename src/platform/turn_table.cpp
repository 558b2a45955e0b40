#include "platform/turn_table.h"

#include "platform/image_transforms.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace glimmet {

namespace {

// Past this the arithmetic's own reduction of the angle drifts from the exact one
// by more than the margin can absorb.
constexpr double largest_angle = 1e4;

// The slack rotate_degrees_into's box sides take off before rounding up.
constexpr double box_slack = 1e-6;

void add_degrees(std::vector<double>& changes, double radians) {
    double degrees = std::fmod(radians * 180.0 / std::numbers::pi, 360.0);
    if (degrees < 0) {
        degrees += 360.0;
    }
    if (degrees >= 360.0) {
        degrees -= 360.0;
    }
    changes.push_back(degrees);
}

// The angles t where a cos t + b sin t + offset meets a whole number:
// a cos t + b sin t is radius cos(t - phase).
void add_whole_crossings(std::vector<double>& changes, double a, double b, double offset) {
    const double radius = std::hypot(a, b);
    if (radius == 0) {
        return;
    }
    const double phase = std::atan2(b, a);
    const auto lowest = static_cast<int>(std::floor(offset - radius)) - 1;
    const auto highest = static_cast<int>(std::ceil(offset + radius)) + 1;
    for (int whole = lowest; whole <= highest; ++whole) {
        const double reach = (whole - offset) / radius;
        if (std::abs(reach) > 1.0 + 1e-9) {
            continue;
        }
        const double spread = std::acos(std::clamp(reach, -1.0, 1.0));
        add_degrees(changes, phase + spread);
        add_degrees(changes, phase - spread);
    }
}

// The offsets of pixel centres from the middle, over every side up to most.
std::vector<double> centre_offsets(int most) {
    std::vector<double> offsets;
    for (int side = 1; side <= most; ++side) {
        for (int at = 0; at < side; ++at) {
            offsets.push_back(at + 0.5 - side / 2.0);
        }
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    return offsets;
}

// Every angle in [0, 360) where rotate_degrees_into's pattern for a w x h source
// may change, ascending, from 0. Some are not changes: a spare one costs nothing.
std::vector<double> pattern_changes(int width, int height, int longest) {
    std::vector<double> changes{0.0};
    // Where a box side passes a whole number, in each quarter turn's signs of cos and sin.
    for (const auto& [a, b] : {std::pair{width, height}, std::pair{height, width}}) {
        for (const int sign_a : {1, -1}) {
            for (const int sign_b : {1, -1}) {
                add_whole_crossings(changes, sign_a * a, sign_b * b, -box_slack);
            }
        }
    }
    // Where a pixel centre turned back crosses a source pixel's edge, for every
    // box the turn can take: column u*c - v*s + w/2, row u*s + v*c + h/2.
    const std::vector<double> offsets = centre_offsets(longest + 1);
    for (const double u : offsets) {
        for (const double v : offsets) {
            add_whole_crossings(changes, u, -v, width / 2.0);
            add_whole_crossings(changes, v, u, height / 2.0);
        }
    }
    std::sort(changes.begin(), changes.end());
    changes.erase(std::unique(changes.begin(), changes.end()), changes.end());
    return changes;
}

}  // namespace

TurnTable::TurnTable(int width, int height) : width_(width), height_(height) {
    // No side of a turned box is longer than the diagonal.
    const int longest = static_cast<int>(std::ceil(std::hypot(width, height)));
    fits_ = width > 0 && height > 0 && SmallPicture::fits(width, height) && SmallPicture::fits(longest, longest);
    if (!fits_) {
        return;
    }
    changes_ = pattern_changes(width, height, longest);
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        const double next = i + 1 < changes_.size() ? changes_[i + 1] : 360.0;
        const Pattern pattern = pattern_at((changes_[i] + next) / 2);
        if (patterns_.empty() || !(patterns_.back() == pattern)) {
            patterns_.push_back(pattern);
        }
        pattern_after_.push_back(static_cast<std::uint16_t>(patterns_.size() - 1));
    }
    change_before_.resize(std::size_t{360} * slots_per_degree);
    std::size_t at = 0;
    for (std::size_t slot = 0; slot < change_before_.size(); ++slot) {
        while (at + 1 < changes_.size() && changes_[at + 1] <= static_cast<double>(slot) / slots_per_degree) {
            ++at;
        }
        change_before_[slot] = static_cast<std::uint16_t>(at);
    }
}

TurnTable::Pattern TurnTable::pattern_at(double degrees) const {
    // Turning a picture of its own pixel numbers shows where each pixel comes from.
    SmallPicture numbers;
    numbers.w = width_;
    numbers.h = height_;
    for (std::ptrdiff_t i = 0; i < numbers.count(); ++i) {
        numbers.pixels[static_cast<std::size_t>(i)] = static_cast<Uint32>(i + 1);
    }
    SmallPicture turned;
    rotate_degrees_into(numbers, degrees, turned);
    Pattern pattern;
    pattern.w = turned.w;
    pattern.h = turned.h;
    std::transform(turned.pixels.begin(), turned.pixels.begin() + turned.count(), pattern.from.begin(),
                   [](Uint32 number) { return static_cast<Uint8>(number); });
    return pattern;
}

TurnTable::Numbered TurnTable::numbered(const SmallPicture& source) {
    Numbered shown{};
    std::copy_n(source.pixels.begin(), source.count(), shown.begin() + 1);
    return shown;
}

const TurnTable::Pattern* TurnTable::pattern_for(double degrees) const {
    if (!fits_ || !(std::abs(degrees) <= largest_angle)) {
        return nullptr;
    }
    // Rounding here moves the angle by far less than the margin.
    const double angle = std::clamp(degrees - 360.0 * std::floor(degrees / 360.0), 0.0, 360.0);
    auto at = static_cast<std::size_t>(
        change_before_[std::min(static_cast<std::size_t>(angle * slots_per_degree), change_before_.size() - 1)]);
    while (at + 1 < changes_.size() && changes_[at + 1] <= angle) {
        ++at;
    }
    const double next = at + 1 < changes_.size() ? changes_[at + 1] : 360.0;
    if (angle - changes_[at] < margin || next - angle < margin) {
        return nullptr;
    }
    return &patterns_[pattern_after_[at]];
}

bool TurnTable::turn(const SmallPicture& source, double degrees, SmallPicture& into) const {
    const Pattern* pattern = source.w == width_ && source.h == height_ ? pattern_for(degrees) : nullptr;
    if (pattern == nullptr) {
        return false;
    }
    const Numbered shown = numbered(source);
    into.w = pattern->w;
    into.h = pattern->h;
    std::transform(pattern->from.begin(), pattern->from.begin() + into.count(), into.pixels.begin(),
                   [&shown](Uint8 from) { return shown[from]; });
    return true;
}

const TurnTable& TurnTable::of_size(int width, int height) {
    thread_local std::map<std::pair<int, int>, TurnTable> tables;
    const auto [at, made] = tables.try_emplace({width, height}, width, height);
    return at->second;
}

}  // namespace glimmet
