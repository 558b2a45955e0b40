#include "world_format/world_format.h"

#include "world_format/json_locator.h"
#include "world_format/json_reason.h"
#include "world_format/partial_world.h"
#include "world_format/shaped_json_reader.h"
#include "world_format/world_limits.h"
#include "world_format/world_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace glimmet {

namespace {

using Json = nlohmann::ordered_json;

// Indent -1 keeps the value on one line, and bytes that are not valid UTF-8 become the replacement
// character instead of making dump throw.
std::string compact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// One element a line, so that a message's line number points at one tree or block.
template <typename Element, typename ToJson>
void append_list(std::string& out, const char* name, const std::vector<Element>& elements, ToJson to_json, bool last) {
    out += "  \"";
    // The name goes in unescaped, so it must be plain text that needs no JSON escapes.
    out += name;
    out += "\": [";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The separator goes before each element, so none trails the final one, which JSON
        // forbids. An empty list stays on one line as [].
        out += i == 0 ? "\n    " : ",\n    ";
        out += compact(to_json(elements[i]));
    }
    out += elements.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

}  // namespace

std::string format_world(const WorldRecord& world) {
    std::string out = "{\n  \"format\": \"glimmet-world\",\n  \"version\": " + std::to_string(world_limits::version) +
                      ",\n  \"player\": " + compact(Json{{"x", world.x}, {"y", world.y}}) +
                      ",\n  \"selected\": " + std::to_string(world.selected) + ",\n";
    append_list(
        out, "inventory", world.inventory,
        [](const std::pair<std::string, long long>& entry) {
            return Json{{"item", entry.first}, {"count", entry.second}};
        },
        false);
    append_list(
        out, "trees", world.trees,
        [](const TreeRecord& tree) {
            return Json{{"x", tree.x},         {"y", tree.y},       {"scale", tree.scale},
                        {"image", tree.image}, {"flip", tree.flip}, {"health", tree.health}};
        },
        false);
    append_list(
        out, "blocks", world.blocks,
        [](const BlockRecord& block) {
            return Json{{"x", block.x}, {"y", block.y}, {"item", block.item}};
        },
        true);
    out += "}\n";
    return out;
}

WorldRecord parse_world(std::string_view text, const WorldRules& rules) {
    if (text.size() > world_limits::max_file_bytes) {
        throw BadWorld("the file is over 16 MiB, larger than any world");
    }
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; })) {
        throw BadWorld("the file is empty");
    }
    // The JSON reader takes a NUL for the end of the text: what follows would go unread.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw BadWorld("line " + std::to_string(JsonLocator(text).line_at(nul)) +
                       ": a NUL byte, which no world holds (a damaged file?)");
    }
    Json root;
    bool cut_short = false;
    try {
        cut_short = read_shaped_json(text, root);
    } catch (const Json::parse_error& error) {
        const JsonLocator locator(text);
        const std::size_t at = error.byte > 0 ? error.byte - 1 : 0;
        const std::string where = "line " + std::to_string(locator.line_at(at)) + ": ";
        if (at >= text.size()) {
            throw BadWorld(where + "the file ends in the middle of the world (cut short?)");
        }
        throw BadWorld(where + "not JSON: " + reason_of(error));
    } catch (const Json::exception& error) {
        throw BadWorld("not JSON: " + reason_of(error));
    }
    if (cut_short) {
        fill_unread(root, rules);
    }
    return WorldReader(text, rules).read(root);
}

}  // namespace glimmet
