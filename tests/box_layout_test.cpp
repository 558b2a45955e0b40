#include "cli/box_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace glimmet {
namespace {

bool operator==(SDL_Point a, SDL_Point b) { return a.x == b.x && a.y == b.y; }
bool operator==(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Lines from the top left 24 px in, each a line's height under the last; the button 20 px
// below them, centred, at least 88 x 32 and 24 x 8 px round its label; 24 px round it all,
// and at least 320 px wide.
TEST(BoxLayout, SizedToItsTextWithTheButtonCentredBelow) {
    const struct {
        const char* name;
        std::vector<int> widths;
        int line_height;
        SDL_Point label;
        SDL_Point size;
        std::vector<SDL_Point> tops;
        SDL_Rect button;
        SDL_Point label_at;
    } cases[] = {
        {"a short line: the least width", {100}, 19, {22, 19}, {320, 122}, {{24, 24}}, {116, 63, 88, 35}, {149, 71}},
        {"as wide as the widest line",
         {600, 300},
         20,
         {22, 18},
         {648, 142},
         {{24, 24}, {24, 44}},
         {280, 84, 88, 34},
         {313, 92}},
        {"an empty line, a wide label", {0}, 19, {200, 30}, {320, 133}, {{24, 24}}, {36, 63, 248, 46}, {60, 71}},
        {"a label wider than the least box", {10}, 19, {400, 10}, {496, 119}, {{24, 24}}, {24, 63, 448, 32}, {48, 74}},
    };
    for (const auto& [name, widths, line_height, label, size, tops, button, label_at] : cases) {
        const BoxLayout layout = lay_out_box(widths, line_height, label);
        EXPECT_TRUE(layout.size == size) << name << ": " << layout.size.x << " x " << layout.size.y;
        EXPECT_EQ(layout.line_tops.size(), tops.size()) << name;
        for (std::size_t i = 0; i < tops.size() && i < layout.line_tops.size(); ++i) {
            EXPECT_TRUE(layout.line_tops[i] == tops[i]) << name << ", line " << i;
        }
        EXPECT_TRUE(layout.button == button) << name << ": " << layout.button.x << ", " << layout.button.y << ", "
                                             << layout.button.w << " x " << layout.button.h;
        EXPECT_TRUE(layout.label == label_at) << name << ": " << layout.label.x << ", " << layout.label.y;
    }
}

}  // namespace
}  // namespace glimmet
