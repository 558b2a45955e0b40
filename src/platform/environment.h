#pragma once

#include <cstdlib>

namespace glimmet {

// Set to something: an empty variable counts as unset.
inline bool set_in_environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace glimmet
