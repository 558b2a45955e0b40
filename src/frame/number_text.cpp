#include "frame/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace glimmet {

namespace {

std::string chars(double value, std::chars_format format) {
    std::array<char, 400> buffer{};  // a fixed-form double has at most 309 integer digits
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return {buffer.data(), result.ptr};
}

}  // namespace

std::string fraction_text(double value) {
    if (!std::isfinite(value)) {
        return chars(value, std::chars_format::general);
    }
    // The shortest digits decide the decimal exponent; positional text is kept
    // for everyday magnitudes, so a million reads 1000000.0 and not 1e+06.
    std::string scientific = chars(value, std::chars_format::scientific);
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    if (value != 0.0 && (exponent < -4 || exponent >= 16)) {
        return scientific;
    }
    std::string text = chars(value, std::chars_format::fixed);
    if (text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

}  // namespace glimmet
