#include "cli/box_layout.h"

#include <algorithm>

namespace glimmet {

namespace {

constexpr int margin = 24;
constexpr int gap_above_button = 20;
// A short line still gets a box a title bar can hold, with its button well clear of the text's start.
constexpr int least_width = 320;
constexpr SDL_Point least_button{88, 32};
constexpr SDL_Point label_padding{24, 8};

}  // namespace

BoxLayout lay_out_box(const std::vector<int>& line_widths, int line_height, SDL_Point label_size) {
    BoxLayout layout;
    int widest = 0;
    int y = margin;
    for (const int width : line_widths) {
        layout.line_tops.push_back({margin, y});
        widest = std::max(widest, width);
        y += line_height;
    }
    const int button_w = std::max(least_button.x, label_size.x + 2 * label_padding.x);
    const int button_h = std::max(least_button.y, label_size.y + 2 * label_padding.y);
    const int width = std::max({least_width, widest + 2 * margin, button_w + 2 * margin});
    layout.button = {(width - button_w) / 2, y + gap_above_button, button_w, button_h};
    layout.label = {layout.button.x + (button_w - label_size.x) / 2, layout.button.y + (button_h - label_size.y) / 2};
    layout.size = {width, layout.button.y + button_h + margin};
    return layout;
}

}  // namespace glimmet
