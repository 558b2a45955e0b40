/*
 * Writes doubles through std::to_chars, whose output does not depend on the locale.
 */
#include "platform/number_text.h"

#include <array>
#include <charconv>

namespace glimmet {

std::string fraction_text(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text(buffer.data(), result.ptr);
    // The e catches exponents such as 1e+30 and the n catches inf and nan, which take no suffix.
    if (text.find_first_of(".en") == std::string::npos) {
        text += ".0";
    }
    return text;
}

}  // namespace glimmet
