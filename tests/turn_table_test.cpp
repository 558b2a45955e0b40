#include "platform/turn_table.h"

#include "platform/image_transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace glimmet::testing {
namespace {

// Every pixel different, so that a pixel taken from the wrong place shows.
SmallPicture numbered(int width, int height) {
    SmallPicture picture;
    picture.w = width;
    picture.h = height;
    for (std::ptrdiff_t i = 0; i < picture.count(); ++i) {
        picture.pixels[static_cast<std::size_t>(i)] = 0xFF000000U | static_cast<Uint32>(0x10203 * (i + 1));
    }
    return picture;
}

constexpr int sweep_steps = 36000;

// The angles worth asking: a fine sweep first, then whole and half degrees far out
// either way, and every change of the pattern with nearby angles on both sides,
// also as seen from whole turns away.
std::vector<double> angles_for(const TurnTable& table) {
    std::vector<double> angles;
    angles.reserve(sweep_steps);
    for (int step = 0; step < sweep_steps; ++step) {
        angles.push_back(step * 0.01 + 0.003);
    }
    for (int half = -4000; half <= 4000; ++half) {
        angles.push_back(half / 2.0);
    }
    for (const double change : table.changes()) {
        for (const double turns : {0.0, -2.0, 1.0, 27.0}) {
            for (const double near : {0.0, 1e-12, 1e-9, 1e-6, 1e-5, 5e-5, 1.5e-4, 1e-3}) {
                angles.push_back(change + near + 360.0 * turns);
                angles.push_back(change - near + 360.0 * turns);
            }
        }
    }
    return angles;
}

TEST(TurnTable, GivesTheTurnsOwnPixelsAtEveryAngleItAnswers) {
    struct Case {
        int w;
        int h;
        bool answers;  // whether every turn of the size fits a small picture
    };
    for (const Case size : {Case{4, 4, true}, Case{3, 5, true}, Case{5, 3, true}, Case{1, 1, true}, Case{2, 3, true},
                            Case{4, 5, false}}) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        const TurnTable& table = TurnTable::of_size(size.w, size.h);
        const SmallPicture source = numbered(size.w, size.h);
        const std::vector<double> angles = angles_for(table);
        int answered_in_sweep = 0;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            const double degrees = angles[i];
            SmallPicture looked_up;
            SmallPicture turned;
            const bool fits = rotate_degrees_into(source, degrees, turned);
            if (table.turn(source, degrees, looked_up)) {
                answered_in_sweep += i < sweep_steps ? 1 : 0;
                ASSERT_TRUE(fits) << degrees;
                ASSERT_TRUE(looked_up == turned) << "at " << degrees << " degrees";
            }
        }
        // Only angles right at a change are left to the arithmetic.
        if (size.answers) {
            EXPECT_GT(answered_in_sweep, sweep_steps * 99 / 100);
        } else {
            EXPECT_EQ(answered_in_sweep, 0);
        }
    }
}

TEST(TurnTable, LeavesAnglesItCannotVouchForToTheArithmetic) {
    const TurnTable& table = TurnTable::of_size(4, 4);
    const SmallPicture source = numbered(4, 4);
    SmallPicture into = numbered(2, 2);
    const SmallPicture before = into;
    for (const double degrees : {0.0, 90.0, -180.0, 45.0, 360.0, 1e5, -3e4, std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(table.turn(source, degrees, into)) << degrees;
        EXPECT_TRUE(into == before);
    }
    // A source of another size is not the table's to turn.
    EXPECT_FALSE(table.turn(numbered(3, 3), 10.3, into));
    EXPECT_TRUE(table.turn(source, 10.3, into));
}

}  // namespace
}  // namespace glimmet::testing
