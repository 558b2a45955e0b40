// The kept world's file format: the record, its JSON text and a reader that
// checks every value and names its line. Plain C++, no SDL.
#pragma once

#include "world_format/world_record.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace glimmet {

// A world file that cannot be used; what() is one line.
class BadWorld : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// JSON text: {"format": "glimmet-world", "version": 1, ...}, one tree or block a line.
std::string format_world(const WorldRecord& world);

// Checks every value before returning; throws BadWorld whose what() is e.g.
// "line 3: tree 7: health must be an integer 1..100".
WorldRecord parse_world(std::string_view text, const WorldRules& rules);

}  // namespace glimmet
