#pragma once

#include "harness/world_samples.h"
#include "world_format/world_format.h"
#include "world_format/world_limits.h"

#include <string>
#include <vector>

namespace glimmet::testing {

// Files built to hurt the reader: nesting, fields and lists far past a world's,
// up to the 16 MiB a file may hold. Each is refused with one line.
struct HostileWorld {
    const char* name;
    std::string text;
    std::string message;
};

inline std::string nested(std::size_t levels, const std::string& open, const std::string& inner,
                          const std::string& close) {
    std::string text;
    // The exact final length, so that millions of appends never reallocate.
    text.reserve(levels * (open.size() + close.size()) + inner.size());
    for (std::size_t i = 0; i < levels; ++i) {
        text += open;
    }
    text += inner;
    for (std::size_t i = 0; i < levels; ++i) {
        text += close;
    }
    return text;
}

// {"k0":0,"k1":0,…} of about the given size.
inline std::string many_fields(std::size_t bytes) {
    std::string text = "{";
    // The 24 spare bytes cover one more field and the closing brace, so the text ends just below
    // the size asked for.
    for (std::size_t i = 0; text.size() + 24 < bytes; ++i) {
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":0";
    }
    return text + "}";
}

inline std::vector<HostileWorld> hostile_worlds() {
    constexpr std::size_t cap = world_limits::max_file_bytes;
    std::string good = format_world(small_world());
    const std::string selected = "\"selected\": 0";
    // The formatted world must contain this text: were it not found, replace() would throw
    // std::out_of_range.
    const std::size_t at = good.find(selected);
    const auto deep_selected = [&](std::size_t levels) {
        std::string text = good;
        return text.replace(at, selected.size(), "\"selected\": " + nested(levels, "[", "0", "]"));
    };
    const std::string too_deep = "the values nest more than 4 deep, deeper than any world";
    const std::string too_many_fields = "an object holds more than 16 fields, more than any in a world";
    return {
        {"selected 100,000 lists deep", deep_selected(100'000), "line 5: " + too_deep},
        {"objects 100,000 deep", nested(100'000, "{\"a\":", "0", "}"), "line 1: " + too_deep},
        {"16 MiB of nesting", std::string(cap, '['), "line 1: " + too_deep},
        {"16 MiB of nesting in objects", nested(cap / 6, "{\"a\":", "0", "}"), "line 1: " + too_deep},
        {"100,000 fields in one object", many_fields(1'100'000), "line 1: " + too_many_fields},
        {"16 MiB of fields in one object", many_fields(cap), "line 1: " + too_many_fields},
        {"16 MiB of list elements",
         "[0" +
             [] {
                 std::string zeros;
                 // Two bytes a turn give cap - 4; with "[0" and "]" the text is cap - 1 bytes.
                 for (std::size_t i = 0; i < cap / 2 - 2; ++i) {
                     zeros += ",0";
                 }
                 return zeros;
             }() +
             "]",
         "line 1: a list holds more than 8350 elements, more than any in a world"},
    };
}

}  // namespace glimmet::testing
