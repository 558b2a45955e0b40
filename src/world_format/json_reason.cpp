#include "world_format/json_reason.h"

#include <cstddef>

namespace glimmet {

namespace {

constexpr std::size_t longest_value = 40;

// The text between the first and the last quote mark, cut to its first characters.
std::string with_value_cut(std::string text) {
    const std::size_t open = text.find('\'');
    const std::size_t close = text.rfind('\'');
    if (open == std::string::npos || close <= open + 1 + longest_value) {
        return text;
    }
    const std::size_t length = close - open - 1;
    return text.substr(0, open + 1 + longest_value) + "...' (" + std::to_string(length) + " bytes)" +
           text.substr(close + 1);
}

}  // namespace

// nlohmann's errors read "[json.exception.parse_error.101] parse error at line 1, column 2: what",
// and quote the bytes last read as they were.
std::string reason_of(const nlohmann::ordered_json::exception& error) {
    std::string text = error.what();
    const std::size_t tag = text.find("] ");
    if (tag != std::string::npos) {
        text.erase(0, tag + 2);
    }
    const std::size_t column = text.find("column ");
    const std::size_t colon = column == std::string::npos ? std::string::npos : text.find(": ", column);
    if (colon != std::string::npos) {
        text.erase(0, colon + 2);
    }
    text = with_value_cut(std::move(text));
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            constexpr char digits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string shown_name(const std::string& text) {
    const std::string shown = text.size() > longest_value ? text.substr(0, longest_value) + "..." : text;
    return nlohmann::json(shown).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace glimmet
