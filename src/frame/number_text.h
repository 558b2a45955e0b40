#pragma once

#include <cmath>
#include <limits>
#include <string>

namespace glimmet {

// A fraction as the shortest text that reads back to the same value, with ".0"
// for whole values: 960.0, 943.5, 0.16; exponent form below 1e-4 and from 1e16 on.
std::string fraction_text(double value);

// Sizes and drawing positions drop the fraction toward zero: -0.7 gives 0.
// Beyond int's range (a clock jump, a very long walk) it saturates instead of being undefined.
inline int truncate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace glimmet
