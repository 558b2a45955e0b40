#pragma once

#include <SDL.h>

#include <vector>

namespace glimmet {

// Where the failure box draws: its lines of text one under the other from the top left,
// the OK button centred below them, the whole sized to the text, with room all round.
struct BoxLayout {
    SDL_Point size{};                    // the window's
    std::vector<SDL_Point> line_tops{};  // each line's top left corner
    SDL_Rect button{};
    SDL_Point label{};  // the button's label's top left corner
};

// The layout for lines of these widths, each line_height tall, and a label of that size.
BoxLayout lay_out_box(const std::vector<int>& line_widths, int line_height, SDL_Point label_size);

}  // namespace glimmet
