#pragma once

#include <string>

namespace glimmet {

// A fraction as the shortest text that reads back to the same value, with ".0"
// for whole values: 960.0, 943.5, 0.16.
std::string fraction_text(double value);

// Sizes and drawing positions drop the fraction toward zero: -0.7 gives 0.
inline int truncate(double value) { return static_cast<int>(value); }

}  // namespace glimmet
