#pragma once

#include <stdexcept>

namespace glimmet {

// Another game holds the world; what() is one line.
class WorldInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A world that could not be written; what() names the file and the reason, on one line.
class SaveFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace glimmet
