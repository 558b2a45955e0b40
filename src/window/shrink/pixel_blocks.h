#pragma once

#include <SDL.h>

namespace glimmet {

// Shows a frame at a whole-number scale: each frame pixel becomes a scale x scale
// block of window pixels of exactly its colour, so that pixel art stays crisp.
// Fills `piece` of the window, which lies inside `area`, the frame's place there.
// False, and nothing drawn, for pixels of other than 4 bytes or a surface that must be locked.
bool scale_in_blocks(SDL_Surface* frame, SDL_Rect area, int scale, SDL_Surface* window, SDL_Rect piece);

}  // namespace glimmet
