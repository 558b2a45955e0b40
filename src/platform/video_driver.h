#pragma once

namespace glimmet {

// SDL's offscreen and dummy video drivers: nothing they draw is seen.
bool on_headless_video_driver();

}  // namespace glimmet
