/*
 * Checks how box_text breaks one failure line into the box's lines: between words where it can,
 * inside a word wider than 72 characters, and with a marked cut after 24 lines.
 */
#include "cli/failure_box.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace glimmet {
namespace {

// A break at the very end adds no empty line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Whatever the line, the box's text is at most 24 lines of at most 72 characters.
TEST(FailureBox, TheBoxsTextFitsAnyScreen) {
    const std::string word72(72, 'w');
    const struct {
        const char* name;
        std::string line;
        // The quoted word has 83 characters: 72 start a line of their own, and 11 share the next
        // with the rest.
        std::vector<std::string> shown;
    } cases[] = {
        {"short", "glimmet: cannot open the window", {"glimmet: cannot open the window"}},
        {"broken between words", "a " + word72, {"a", word72}},
        {"a word wider than the box", std::string(100, 'x'), {std::string(72, 'x'), std::string(28, 'x')}},
        {"a long word after words",
         "the world 'p" + std::string(80, 'p') + "' is refused",
         {"the world", "'" + std::string(71, 'p'), std::string(10, 'p') + "' is refused"}},
    };
    for (const auto& [name, line, shown] : cases) {
        EXPECT_EQ(lines_of(box_text(line)), shown) << name;
    }
    const std::vector<std::string> huge = lines_of(box_text(std::string(16u << 20, '9')));
    ASSERT_EQ(huge.size(), 24U);
    for (const std::string& line : huge) {
        EXPECT_LE(line.size(), 72U);
    }
    // The mark counts towards the width: 68 + 4 = 72.
    EXPECT_EQ(huge.back(), std::string(68, '9') + " ...");
}

}  // namespace
}  // namespace glimmet
