#include "drawing/exact/veil_blend.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace glimmet::testing {
namespace {

struct Darkening {
    VeilRounding rounding;
    Uint32 before;
    Uint8 alpha;
    Uint32 colour;  // the colour channels after, the unused byte left out
};

// Values each SDL gives: 2.26 and 2.32 by shift, SDL 3 by division.
TEST(VeilRounding, EachRoundingGivesItsSdlsColours) {
    const std::array cases{
        Darkening{VeilRounding::shift, 0x00ffffffU, 128, 0x7e7e7eU},
        Darkening{VeilRounding::division, 0x00ffffffU, 128, 0x7f7f7fU},
        Darkening{VeilRounding::shift, 0x00808080U, 128, 0x3f3f3fU},
        Darkening{VeilRounding::division, 0x00808080U, 128, 0x3f3f3fU},
        Darkening{VeilRounding::shift, 0x00ff8001U, 225, 0x1d0f00U},
        Darkening{VeilRounding::division, 0x00ff8001U, 225, 0x1e0f00U},
        Darkening{VeilRounding::shift, 0x00123456U, 0, 0x123456U},
        Darkening{VeilRounding::division, 0x00123456U, 0, 0x123456U},
        Darkening{VeilRounding::shift, 0x00ffffffU, 255, 0},
        Darkening{VeilRounding::division, 0x00ffffffU, 255, 0},
        Darkening{VeilRounding::division, 0x00ffffffU, 1, 0xfefefeU},
    };
    for (const Darkening& c : cases) {
        // Long enough for the vector loop, and one more for the plain tail.
        std::vector<Uint32> row(9, c.before);
        darken_row(row.data(), static_cast<int>(row.size()), c.alpha, c.rounding);
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(row[i] & 0xffffffU, c.colour)
                << std::hex << c.before << " under alpha " << std::dec << int{c.alpha} << ", pixel " << i;
        }
    }
}

// The vector loop and the plain one agree on every channel value and alpha.
TEST(VeilRounding, VectorAndPlainLoopsAgree) {
    for (const VeilRounding rounding : {VeilRounding::shift, VeilRounding::division}) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            std::vector<Uint32> row(256);
            for (std::size_t i = 0; i < row.size(); ++i) {
                row[i] = static_cast<Uint32>(i) * 0x00010101U | static_cast<Uint32>(255 - i) << 24;
            }
            std::vector<Uint32> one_by_one = row;
            darken_row(row.data(), static_cast<int>(row.size()), static_cast<Uint8>(alpha), rounding);
            for (Uint32& pixel : one_by_one) {
                darken_row(&pixel, 1, static_cast<Uint8>(alpha), rounding);
            }
            ASSERT_EQ(row, one_by_one) << "alpha " << alpha;
        }
    }
}

}  // namespace
}  // namespace glimmet::testing
