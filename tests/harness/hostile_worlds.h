/*
 * Builds texts that break a world's limits on depth, field count, list length or size, or that are
 * wrong from the first field, and pairs them with the refusal expected. The generators nested,
 * many_fields and lists_of_zeros return plain JSON pieces. hostile_worlds puts a piece in place of
 * the "selected" number of a well-formed world, or after a bare head that it closes itself. Sizes
 * come from cap, the file limit less the length of that well-formed world, so that the file limit
 * is not what refuses the text.
 */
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
    // The refusal in full, line number included.
    std::string message;
};

// Repeats open, then puts inner once, then repeats close: two levels of "[" and "]" around "0"
// give "[[0]]". The exact length is reserved first, so a text of many megabytes is not copied
// again and again as it grows.
inline std::string nested(std::size_t levels, const std::string& open, const std::string& inner,
                          const std::string& close) {
    std::string text;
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
    // The 24 bytes kept back cover the next field and the closing brace, so the result stays below
    // the size asked for. The fields k0 to k99999 take 1,088,890 bytes with the opening brace, so
    // 1,100,000 bytes give a little over 100,000 fields.
    for (std::size_t i = 0; text.size() + 24 < bytes; ++i) {
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":0";
    }
    return text + "}";
}

// [[0,0,…],[0,0,…],…]: lists of the most elements a list may hold, about the given size.
inline std::string lists_of_zeros(std::size_t bytes) {
    constexpr std::size_t per_list = world_limits::max_blocks + 1;
    std::string list = "[0";
    for (std::size_t i = 1; i < per_list; ++i) {
        list += ",0";
    }
    list += "]";
    std::string text = "[" + list;
    // The 2 stands for the comma before the next list and the last bracket. The outer list also
    // stops at per_list, so that neither level is longer than a list may be, whatever size is
    // asked for.
    for (std::size_t i = 1; i < per_list && text.size() + list.size() + 2 < bytes; ++i) {
        text += "," + list;
    }
    return text + "]";
}

// Each piece in the world's "selected", where one number belongs, so that the
// shape's limits are what refuses it; then files that are wrong from their first
// field, whose reading ends there.
inline std::vector<HostileWorld> hostile_worlds() {
    std::string good = format_world(small_world());
    const std::string selected = "\"selected\": 0";
    // The formatted small world must contain exactly this text: if find came back with npos, the
    // replace below would throw std::out_of_range.
    const std::size_t at = good.find(selected);
    // A spliced piece takes the place of one digit, so a piece of cap bytes makes a file one byte
    // short of max_file_bytes.
    const std::size_t cap = world_limits::max_file_bytes - good.size();
    const auto in_selected = [&](const std::string& piece) {
        std::string text = good;
        return text.replace(at, selected.size(), "\"selected\": " + piece);
    };
    // Left without its closing brace, so that a case can add its own fields and close the object.
    const std::string head = "{\"format\": \"glimmet-world\", \"version\": 1";
    std::string sixteen_unknown = "{";
    std::string sixteen_known_then_unknown = head;
    // Sixteen of these come to about cap bytes together. Sixteen fields are still allowed in an
    // object, so the field limit does not refuse sixteen_unknown before its missing format does.
    const std::string lists = lists_of_zeros(cap / 16);
    for (int i = 0; i < 16; ++i) {
        sixteen_unknown += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":" + lists;
        sixteen_known_then_unknown += ",\"k" + std::to_string(i) + "\":" + lists;
    }
    const std::string too_deep = "the values nest more than 4 deep, deeper than any world";
    const std::string too_many_fields = "an object holds more than 16 fields, more than any in a world";
    const std::string past_the_world = "line 1: the world's object runs past 2 MiB, larger than any world";
    return {
        {"selected 100,000 lists deep", in_selected(nested(100'000, "[", "0", "]")), "line 5: " + too_deep},
        {"objects 100,000 deep", in_selected(nested(100'000, "{\"a\":", "0", "}")), "line 5: " + too_deep},
        {"16 MiB of nesting", in_selected(std::string(cap, '[')), "line 5: " + too_deep},
        {"16 MiB of nesting in objects", in_selected(nested(cap / 6, "{\"a\":", "0", "}")), "line 5: " + too_deep},
        {"100,000 fields in one object", in_selected(many_fields(1'100'000)), "line 5: " + too_many_fields},
        {"16 MiB of fields in one object", in_selected(many_fields(cap)), "line 5: " + too_many_fields},
        {"16 MiB of list elements",
         head + ", \"blocks\": [0" +
             [&] {
                 std::string zeros;
                 // Each ",0" is two bytes, so the zeros end 80 bytes short of cap; the head, the
                 // field name and the brackets take 56 of those.
                 for (std::size_t i = 0; i < cap / 2 - 40; ++i) {
                     zeros += ",0";
                 }
                 return zeros;
             }() +
             "]}",
         "line 1: a list holds more than 8350 elements, more than any in a world"},
        {"16 MiB of lists of lists in selected", in_selected(lists_of_zeros(cap)),
         "line 5: the world: selected must be an integer 0..9"},
        {"16 unknown fields of lists of lists", sixteen_unknown + "}",
         R"(line 1: this is not a Glimmet world: "format" must be "glimmet-world")"},
        {"16 unknown fields of lists of lists after the head", sixteen_known_then_unknown + "}",
         "line 1: the world: unknown field \"k0\""},
        {"16 MiB of lists of lists as the trees", head + ", \"trees\": " + lists_of_zeros(cap) + "}",
         "line 1: tree 1 must be an object"},
        {"16 MiB of lists of lists as the player", head + ", \"player\": " + lists_of_zeros(cap) + "}",
         "line 1: player must be an object"},
        {"16 MiB of blanks after the world, then a word", good + std::string(cap - 2, '\n') + "x",
         "line " + std::to_string(19 + cap - 2) +
             ": not JSON: syntax error while parsing value - invalid literal; last read: 'x'; expected end of input"},
        {"a text of 16 MiB as the format", "{\"format\": \"" + std::string(cap, 'g') + "\"}", past_the_world},
        {"a number of 16 MiB as the version", head.substr(0, head.size() - 1) + std::string(cap, '1') + "}",
         past_the_world},
        {"16 MiB of blanks inside the world", head + "," + std::string(cap, ' ') + "\"selected\": 0}", past_the_world},
        {"blocks whose x are lists read whole",
         head + ", \"blocks\": " +
             [&] {
                 // Each list as long as a wrong value is read, so that the reading goes on past each.
                 std::string list = "[0";
                 for (int i = 0; i < 36; ++i) {
                     list += ",0";
                 }
                 list += "]";
                 std::string blocks = "[{\"x\":" + list + "}";
                 // A block adds 82 bytes with its comma, which makes about 200,000 blocks in 16
                 // MiB. That is far past the list limit, while the 37 numbers in an x are well
                 // within it.
                 while (blocks.size() + list.size() < cap) {
                     blocks += ",{\"x\":" + list + "}";
                 }
                 return blocks + "]}";
             }(),
         "line 1: a list holds more than 8350 elements, more than any in a world"},
        {"16 MiB of lists as the world", lists_of_zeros(cap),
         "line 1: this is not a Glimmet world: the file must hold one JSON object"},
    };
}

}  // namespace glimmet::testing
