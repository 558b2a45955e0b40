#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace glimmet {

// Parses JSON text into a tree, refusing as it reads any shape no world has:
// nesting deeper, or an object with more fields or a list with more elements,
// than a world's. A file built to hurt is thus refused within its first bytes
// past the limit, and no tree of the wrong shape is ever built. Throws BadWorld
// naming the line for a wrong shape, and the library's parse_error for text that
// is not JSON.
nlohmann::ordered_json read_shaped_json(std::string_view text);

}  // namespace glimmet
