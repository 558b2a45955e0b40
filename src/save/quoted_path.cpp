/*
 * Quotes a path for a POSIX shell, choosing between two forms by whether it holds a control
 * character.
 */
#include "save/quoted_path.h"

#include <algorithm>

namespace glimmet {

namespace {

// Takes an unsigned char because plain char may be signed: a UTF-8 byte such as 0xc3 would then be
// negative and pass for a control character.
bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

std::string spelled_out(const std::string& text) {
    std::string word = "$'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\') {
            word += '\\';
            word += c;
        } else if (c == '\n') {
            word += "\\n";
        } else if (c == '\t') {
            word += "\\t";
        } else if (is_control(byte)) {
            constexpr char digits[] = "0123456789abcdef";
            // Both hex digits are written even for small bytes: 0x1b splits into 1 and 11 and
            // gives \x1b, 0x07 gives \x07.
            word += "\\x";
            word += digits[byte >> 4];
            word += digits[byte & 15];
        } else {
            word += c;
        }
    }
    return word + "'";
}

}  // namespace

const char* const move_command = "mv";
const char* const copy_command = "cp -p";

std::string quoted(const std::filesystem::path& path) {
    const std::string& text = path.native();
    if (std::any_of(text.begin(), text.end(), [](char c) { return is_control(static_cast<unsigned char>(c)); })) {
        return spelled_out(text);
    }
    std::string word = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
        // quote and opens it again: it's becomes 'it'\''s'.
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

}  // namespace glimmet
