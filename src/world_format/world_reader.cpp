#include "world_format/world_reader.h"

#include "world_format/json_reason.h"
#include "world_format/world_fields.h"
#include "world_format/world_format.h"
#include "world_format/world_limits.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace glimmet {

namespace limits = world_limits;

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        out += (out.empty() ? "" : ", ") + name;
    }
    return out.empty() ? "none" : out;
}

std::string range(long long lowest, long long highest) {
    return std::to_string(lowest) + ".." + std::to_string(highest);
}

}  // namespace

void WorldReader::fail(Path at, const std::string& message) const {
    // A missing field has no line of its own: take the nearest enclosing value's.
    for (;;) {
        // If tree 7 lacks its health, the path trees, 6, health gives 0 and the next round finds
        // the line where that tree opens. Each round drops one part, so the loop ends at the root
        // at the latest.
        const int line = locator_.line_of(at);
        if (line > 0 || at.empty()) {
            throw BadWorld("line " + std::to_string(std::max(line, 1)) + ": " + message);
        }
        at.pop_back();
    }
}

WorldRecord WorldReader::read(const Json& root) {
    if (!root.is_object()) {
        fail({}, "this is not a Glimmet world: the file must hold one JSON object");
    }
    read_header(root);
    expect_fields(root, {}, "the world", world_fields::world);
    WorldRecord world;
    read_player(root.at("player"), world);
    world.selected = static_cast<int>(integer(root, {}, "the world", "selected", 0, limits::hot_bar_slots - 1));
    read_inventory(list(root, "inventory", rules_.items.size(), "entries", "items there are"), world);
    read_trees(list(root, "trees", limits::max_trees, "trees", "a meadow grows"), world);
    read_blocks(list(root, "blocks", limits::max_blocks, "blocks", "cells of the grid"), world);
    return world;
}

void WorldReader::read_header(const Json& root) {
    const auto format = root.find("format");
    if (format == root.end() || *format != "glimmet-world") {
        fail({"format"}, R"(this is not a Glimmet world: "format" must be "glimmet-world")");
    }
    const auto version = root.find("version");
    // A whole number past 2^64 reads as a float: it is still a version, and newer.
    constexpr double past_every_integer = 18446744073709551616.0;
    if (version != root.end() && version->is_number_float() && version->get<double>() >= past_every_integer) {
        fail({"version"}, "version " + version->dump() + " is newer than this game reads (" +
                              std::to_string(limits::version) + "): a newer Glimmet wrote it");
    }
    if (version == root.end() || !version->is_number_integer()) {
        fail({"version"}, "\"version\" must be a whole number");
    }
    if (version->is_number_unsigned() && version->get<unsigned long long>() > limits::version) {
        fail({"version"}, "version " + version->dump() + " is newer than this game reads (" +
                              std::to_string(limits::version) + "): a newer Glimmet wrote it");
    }
    if (*version != limits::version) {
        fail({"version"},
             "version " + version->dump() + " is not one this game reads (" + std::to_string(limits::version) + ")");
    }
}

void WorldReader::expect_fields(const Json& object, const Path& at, const std::string& what,
                                world_fields::Names names) {
    if (!object.is_object()) {
        fail(at, what + " must be an object");
    }
    for (const char* name : names) {
        if (!object.contains(name)) {
            fail(at, what + ": \"" + name + "\" is missing");
        }
    }
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (std::none_of(names.begin(), names.end(), [&key](const char* name) { return key == name; })) {
            Path inner = at;
            inner.push_back(key);
            fail(inner, what + ": unknown field " + shown_name(key));
        }
    }
}

const WorldReader::Json& WorldReader::list(const Json& root, const char* name, std::size_t most, const char* what,
                                           const char* whose) {
    const Json& items = root.at(name);
    if (!items.is_array()) {
        fail({name}, std::string("\"") + name + "\" must be a list");
    }
    // Exactly the limit is allowed. The returned reference points into root, which must outlive
    // its use.
    if (items.size() > most) {
        fail({name}, std::string("\"") + name + "\" holds " + std::to_string(items.size()) + " " + what +
                         ", more than the " + std::to_string(most) + " " + whose);
    }
    return items;
}

long long WorldReader::integer(const Json& object, const Path& at, const std::string& what, const char* name,
                               long long lowest, long long highest, long long step) {
    const Json& value = object.at(name);
    Path inner = at;
    inner.emplace_back(name);
    bool fits = value.is_number_integer();
    long long got = 0;
    if (fits && value.is_number_unsigned()) {
        // Checked before the conversion to signed, where 18446744073709551615 would become -1 and
        // pass as a tree's x. highest must not be negative, or this cast would turn it into a huge
        // bound.
        fits = value.get<unsigned long long>() <= static_cast<unsigned long long>(highest);
    }
    if (fits) {
        got = value.get<long long>();
        // Steps are counted from lowest: from -16 in steps of 16, 32 passes because 48 divides
        // evenly, while 24 leaves 8 and fails. The message speaks of multiples of step, so lowest
        // must itself be one, and step must not be 0.
        fits = got >= lowest && got <= highest && (got - lowest) % step == 0;
    }
    if (!fits) {
        const std::string which = step == 1 ? "an integer " + range(lowest, highest)
                                            : "a multiple of " + std::to_string(step) + " from " +
                                                  std::to_string(lowest) + " to " + std::to_string(highest);
        fail(inner, what + ": " + name + " must be " + which);
    }
    return got;
}

double WorldReader::number(const Json& object, const Path& at, const std::string& what, const char* name,
                           double limit) {
    const Json& value = object.at(name);
    // Whole numbers are accepted too. The comparison is negated, not turned round, so that a NaN
    // would fail it as well.
    if (!value.is_number() || !(std::abs(value.get<double>()) <= limit)) {
        Path inner = at;
        inner.emplace_back(name);
        // The message drops any fraction of the limit, while the check uses it in full.
        const std::string bound = std::to_string(static_cast<long long>(limit));
        fail(inner, what + ": " + name + " must be a number from -" + bound + " to " + bound);
    }
    return value.get<double>();
}

std::string WorldReader::name_of(const Json& object, const Path& at, const std::string& what, const char* name,
                                 const std::vector<std::string>& known, const char* kind) {
    const Json& value = object.at(name);
    Path inner = at;
    inner.emplace_back(name);
    if (!value.is_string()) {
        fail(inner, what + ": " + name + " must be a text, one of: " + joined(known));
    }
    const auto& text = value.get_ref<const std::string&>();
    // The match is exact, byte for byte. With no known names every text fails, and the list in the
    // message reads "none".
    if (std::find(known.begin(), known.end(), text) == known.end()) {
        fail(inner,
             what + ": " + shown_name(text) + " is not " + kind + " of the asset folder (" + joined(known) + ")");
    }
    return text;
}

void WorldReader::read_player(const Json& player, WorldRecord& world) {
    const Path at{"player"};
    expect_fields(player, at, "player", world_fields::player);
    world.x = number(player, at, "player", "x", limits::player_limit);
    world.y = number(player, at, "player", "y", limits::player_limit);
}

void WorldReader::read_inventory(const Json& list, WorldRecord& world) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Path at{"inventory", std::to_string(i)};
        const std::string what = "inventory entry " + std::to_string(i + 1);
        expect_fields(list[i], at, what, world_fields::inventory_entry);
        std::string item = name_of(list[i], at, what, "item", rules_.items, "an item");
        const long long count = integer(list[i], at, what, "count", 0, limits::max_count);
        const auto same = [&item](const auto& entry) { return entry.first == item; };
        if (std::any_of(world.inventory.begin(), world.inventory.end(), same)) {
            fail(at, what + ": " + shown_name(item) + " is already in the inventory");
        }
        world.inventory.emplace_back(std::move(item), count);
    }
}

void WorldReader::read_trees(const Json& list, WorldRecord& world) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Path at{"trees", std::to_string(i)};
        const std::string what = "tree " + std::to_string(i + 1);
        const Json& tree = list[i];
        expect_fields(tree, at, what, world_fields::tree);
        TreeRecord record;
        record.x = static_cast<int>(integer(tree, at, what, "x", limits::tree_x_min, limits::tree_x_max));
        record.y = static_cast<int>(integer(tree, at, what, "y", limits::tree_y_min, limits::tree_y_max));
        record.scale =
            static_cast<int>(integer(tree, at, what, "scale", limits::tree_scale_min, limits::tree_scale_max));
        record.image = name_of(tree, at, what, "image", rules_.tree_images, "a tree image");
        record.flip = static_cast<int>(integer(tree, at, what, "flip", 0, 1));
        record.health = static_cast<int>(integer(tree, at, what, "health", limits::health_min, limits::health_max));
        world.trees.push_back(std::move(record));
    }
}

void WorldReader::read_blocks(const Json& list, WorldRecord& world) {
    std::unordered_map<long long, std::size_t> taken;  // cell -> first block there
    world.blocks.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Path at{"blocks", std::to_string(i)};
        const std::string what = "block " + std::to_string(i + 1);
        const Json& block = list[i];
        expect_fields(block, at, what, world_fields::block);
        BlockRecord record;
        record.x =
            static_cast<int>(integer(block, at, what, "x", limits::grid_x_min, limits::grid_x_max, limits::grid_cell));
        record.y =
            static_cast<int>(integer(block, at, what, "y", limits::grid_y_min, limits::grid_y_max, limits::grid_cell));
        record.item = name_of(block, at, what, "item", rules_.items, "an item");
        const long long cell = static_cast<long long>(record.y) * 65536 + record.x;
        const auto [first, fresh] = taken.emplace(cell, i);
        if (!fresh) {
            fail(at, what + ": the cell (" + std::to_string(record.x) + ", " + std::to_string(record.y) +
                         ") already holds block " + std::to_string(first->second + 1));
        }
        world.blocks.push_back(std::move(record));
    }
}

}  // namespace glimmet
