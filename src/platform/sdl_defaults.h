#pragma once

namespace glimmet {

// What every start of SDL's video begins with, the game's and the failure box's alike:
// SDL's log kept to what SDL 2 prints, and the window drawn by the CPU's own framebuffer.
// SDL forgets its hints when it quits, so each start sets them again.
void set_sdl_defaults();

}  // namespace glimmet
