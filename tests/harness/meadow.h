#pragma once

#include "harness/world_harness.h"

#include <string>

namespace glimmet::testing {

// Questions tests ask about a laid-out meadow.
int selected_slot(const WorldHarness& h);
int total_health(const WorldHarness& h);
// A full-health tree that overlaps no other, so hits on it are counted alone.
TreeSprite& lone_tree(const WorldHarness& h);
// A pointer position whose hit box touches no tree.
SDL_Point open_ground(const WorldHarness& h);
long trace_lines_equal_to(const WorldHarness& h, const std::string& text);

}  // namespace glimmet::testing
