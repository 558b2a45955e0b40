#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace glimmet {

// Parses JSON text into a tree, refusing as it reads any shape no world has:
// nesting deeper, or an object with more fields or a list with more elements,
// than a world's; a field no world has, a key given twice, a list where an object
// belongs or the other way round. A file built to hurt is thus refused within its
// first bytes past the fault, and no tree of the wrong shape is ever built.
// Throws BadWorld naming the line for a wrong shape, and the library's
// parse_error for text that is not JSON. Returns whether the reading ended at a
// value where a single one belongs: root then holds the world as far as it was
// read, that value null, the rest missing.
bool read_shaped_json(std::string_view text, nlohmann::ordered_json& root);

}  // namespace glimmet
