#pragma once

namespace glimmet {

// Drawing shortcuts that must give exactly the pixels of the straightforward
// path. On unless GLIMMET_FAST_PATHS=0; tests switch them to compare both.
bool fast_paths();
void set_fast_paths(bool on);

}  // namespace glimmet
