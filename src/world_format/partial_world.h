#pragma once

#include "world_format/world_record.h"

#include <nlohmann/json.hpp>

namespace glimmet {

// A world whose reading ended at a wrong value (held as null) is made whole for
// the world's reader with right values where the text was not read: each field
// missing from the world, from its player or from the entry the reading ended
// in. The reader then refuses it at the wrong value, or at an earlier one, with
// the line it has in the text, as for a file read to its end.
void fill_unread(nlohmann::ordered_json& root, const WorldRules& rules);

}  // namespace glimmet
