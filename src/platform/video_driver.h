#pragma once

namespace glimmet {

// SDL's offscreen and dummy video drivers: nothing they draw is seen.
bool on_headless_video_driver();
// Whether SDL_VIDEODRIVER asks for one of them, before SDL's video starts.
bool headless_video_driver_asked();

}  // namespace glimmet
