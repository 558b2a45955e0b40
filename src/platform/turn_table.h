#pragma once

#include "platform/small_picture.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace glimmet {

// Which source pixel each pixel of rotate_degrees_into's result shows, for
// pictures of one size at any angle. That pattern changes only at the angles
// where a pixel centre turned back crosses a source pixel's edge or the turned
// box grows: some eight hundred in a whole turn for a leaf. The hundreds of leaves
// a frame look their pattern up instead of turning two floors per pixel, and are
// drawn and compared through it without making a turned picture.
class TurnTable {
public:
    // The turned picture's size and, for each of its pixels, 0 for outside the
    // source or else the source pixel's index + 1.
    struct Pattern {
        int w = 0;
        int h = 0;
        std::array<Uint8, SmallPicture::most_pixels> from{};
        bool operator==(const Pattern&) const = default;
    };

    // A source's pixels by number: 0 shows nothing, n is the source's pixel n - 1.
    using Numbered = std::array<Uint32, SmallPicture::most_pixels + 1>;
    static Numbered numbered(const SmallPicture& source);

    TurnTable(int width, int height);

    // The table for pictures of this size, made on first use.
    static const TurnTable& of_size(int width, int height);

    // What rotate_degrees_into(source, degrees, into) gives, for a source of the
    // table's size. False, with into unchanged, where the table cannot vouch for
    // it: too near an angle where the pattern changes (arithmetic rounding there
    // decides a pixel), an angle too large to reduce exactly, or a turned picture
    // that does not fit.
    bool turn(const SmallPicture& source, double degrees, SmallPicture& into) const;
    // The pattern of that turn, or nullptr where the table cannot vouch for it.
    [[nodiscard]] const Pattern* pattern_for(double degrees) const;

    // The angles in [0, 360) where the pattern may change, in ascending order.
    [[nodiscard]] const std::vector<double>& changes() const { return changes_; }

    // How near a change, in degrees, the table leaves the angle to the arithmetic.
    // Where a pixel centre only grazes a source pixel's edge, rounding can still
    // decide it some 1e-6 degrees away.
    static constexpr double margin = 1e-4;

private:
    [[nodiscard]] Pattern pattern_at(double degrees) const;

    int width_;
    int height_;
    bool fits_;  // whether every turn of this size fits in a small picture
    std::vector<double> changes_;
    std::vector<std::uint16_t> pattern_after_;  // for the angles from changes_[i] to the next change
    std::vector<Pattern> patterns_;
    // The last change at or before each slot's first angle, so that finding an
    // angle's change looks at one or two of them.
    static constexpr int slots_per_degree = 4;
    std::vector<std::uint16_t> change_before_;
};

}  // namespace glimmet
