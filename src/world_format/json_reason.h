#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace glimmet {

// What the JSON library says is wrong, for one line of a refusal: without its tag
// and position, unprintable bytes spelled as \xNN, and a long quoted value cut
// short and marked, so that a 16 MiB number is not echoed whole.
std::string reason_of(const nlohmann::ordered_json::exception& error);

// A name from the file, quoted on one line and cut short.
std::string shown_name(const std::string& text);

}  // namespace glimmet
