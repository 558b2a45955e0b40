// Feeds the fuzzer's bytes to the world loader as a file's text. Every text is
// either refused with one line or read into a world that formats and reads back
// as itself.
#include "world_format/world_format.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

const glimmet::WorldRules rules{{"1.png", "2.png", "3.png"}, {"plank-bottom", "plank-top", "log"}};

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const glimmet::WorldRecord world = glimmet::parse_world(text, rules);
        check(glimmet::parse_world(glimmet::format_world(world), rules) == world, "a read world reads back as itself");
    } catch (const glimmet::BadWorld& refused) {
        check(std::string_view(refused.what()).find('\n') == std::string_view::npos, "a refusal is one line");
    }
    return 0;
}
