#include "world_format/partial_world.h"

#include "world_format/world_limits.h"

#include <iterator>
#include <string>

namespace glimmet {

namespace {

using Json = nlohmann::ordered_json;

void fill(Json& object, const Json& right) {
    if (!object.is_object()) {
        return;
    }
    for (const auto& field : right.items()) {
        if (!object.contains(field.key())) {
            object[field.key()] = field.value();
        }
    }
}

std::string first_or_none(const std::vector<std::string>& names) { return names.empty() ? "" : names.front(); }

// A right value for every field of an entry of the list.
Json right_entry(const std::string& list, const WorldRules& rules) {
    if (list == "trees") {
        return {{"x", 0},
                {"y", 0},
                {"scale", world_limits::tree_scale_min},
                {"image", first_or_none(rules.tree_images)},
                {"flip", 0},
                {"health", world_limits::health_max}};
    }
    const int corner = world_limits::grid_x_min;
    if (list == "blocks") {
        return {{"x", corner}, {"y", corner}, {"item", first_or_none(rules.items)}};
    }
    return {{"item", first_or_none(rules.items)}, {"count", 0}};
}

}  // namespace

void fill_unread(Json& root, const WorldRules& rules) {
    if (!root.is_object() || root.empty()) {
        return;
    }
    // The reading ended in the last field read, and, in a list, in its last entry.
    const std::string last = std::prev(root.end()).key();
    Json& open = root[last];
    if (last == "player") {
        fill(open, {{"x", 0.0}, {"y", 0.0}});
    } else if (open.is_array() && !open.empty()) {
        fill(open.back(), right_entry(last, rules));
    }
    fill(root, {{"format", "glimmet-world"},
                {"version", world_limits::version},
                {"player", {{"x", 0.0}, {"y", 0.0}}},
                {"selected", 0},
                {"inventory", Json::array()},
                {"trees", Json::array()},
                {"blocks", Json::array()}});
}

}  // namespace glimmet
