#pragma once

#include "world_format/json_locator.h"
#include "world_format/world_fields.h"
#include "world_format/world_record.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace glimmet {

// Turns a parsed world file into a record, checking every value against its
// range and the asset folder's names; the first value that fails throws BadWorld
// naming its line.
class WorldReader {
public:
    using Json = nlohmann::ordered_json;

    WorldReader(std::string_view text, const WorldRules& rules) : locator_(text), rules_(rules) {}

    WorldRecord read(const Json& root);

private:
    using Path = std::vector<std::string>;

    void read_header(const Json& root);
    void read_player(const Json& player, WorldRecord& world);
    void read_inventory(const Json& list, WorldRecord& world);
    void read_trees(const Json& list, WorldRecord& world);
    void read_blocks(const Json& list, WorldRecord& world);

    // The element's fields, each present and no other; `what` names it in messages.
    void expect_fields(const Json& object, const Path& at, const std::string& what, world_fields::Names names);
    const Json& list(const Json& root, const char* name, std::size_t most, const char* what, const char* whose);
    long long integer(const Json& object, const Path& at, const std::string& what, const char* name, long long lowest,
                      long long highest, long long step = 1);
    double number(const Json& object, const Path& at, const std::string& what, const char* name, double limit);
    std::string name_of(const Json& object, const Path& at, const std::string& what, const char* name,
                        const std::vector<std::string>& known, const char* kind);

    [[noreturn]] void fail(Path at, const std::string& message) const;

    JsonLocator locator_;
    const WorldRules& rules_;
};

}  // namespace glimmet
