#include "save/quoted_path.h"

#include "platform/utf8_path.h"

namespace glimmet {

const char* const move_command = "move";
const char* const copy_command = "copy";

// cmd's word: in double quotes, which no Windows file name holds. A control
// character, which none holds either, is shown as '?' so the line stays one line.
std::string quoted(const std::filesystem::path& path) {
    std::string word = "\"";
    for (const char c : utf8_of(path)) {
        const auto byte = static_cast<unsigned char>(c);
        word += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    return word + "\"";
}

}  // namespace glimmet
