#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {

// What the program's arguments ask for. Read left to right: --help and --version
// act where they stand, "--" ends the options, the first wrong argument refuses the whole line.
struct CommandLine {
    enum class Action { play, help, version, refuse };

    Action action = Action::play;
    bool keep_world = false;                          // --world: the world is kept between runs
    std::optional<std::filesystem::path> world_path;  // with keep_world; none for the default place
    std::string error;                                // refuse: what is wrong, one line

    // --world alone keeps the default world; --world=PATH, or --world PATH when PATH
    // does not start with '-', keeps the world in PATH.
    static CommandLine parse(const std::vector<std::string>& arguments);
    static CommandLine parse(int argc, const char* const* argv);  // argv[0] is the program
};

}  // namespace glimmet
