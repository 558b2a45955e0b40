/*
 * Turns the arguments into one CommandLine in a single pass that stops at the first help, version
 * or wrong argument. Those results are built afresh, so a --world read earlier leaves no trace in
 * them.
 */
#include "cli/command_line.h"

#include "platform/utf8_path.h"

#include <string_view>

namespace glimmet {

namespace {

CommandLine refused(std::string error) {
    CommandLine refusal;
    refusal.action = CommandLine::Action::refuse;
    refusal.error = std::move(error);
    return refusal;
}

CommandLine acting(CommandLine::Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    constexpr std::string_view world_is = "--world=";
    CommandLine line;
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // getopt's convention: "--" ends the options; the game takes no other argument.
        if (options_ended) {
            return refused("unexpected argument '" + argument + "'");
        }
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        // Returning here leaves the rest unread: "--help --bad" gives help, while "--bad --help"
        // is refused.
        if (argument == "--help" || argument == "-h") {
            return acting(Action::help);
        }
        if (argument == "--version") {
            return acting(Action::version);
        }
        const bool world = argument == "--world";
        const bool world_with_path = argument.starts_with(world_is);
        if (!world && !world_with_path) {
            return refused(argument.starts_with('-') ? "unknown option '" + argument + "'"
                                                     : "unexpected argument '" + argument + "'");
        }
        // keep_world also marks the option as seen, in either spelling, so "--world a --world=b"
        // is refused too.
        if (line.keep_world) {
            return refused("--world given twice");
        }
        line.keep_world = true;
        if (world_with_path) {
            if (argument.size() == world_is.size()) {
                return refused("--world= needs a path");
            }
            line.world_path = path_of_utf8(argument.substr(world_is.size()));
        } else if (i + 1 < arguments.size() && !arguments[i + 1].empty() && !arguments[i + 1].starts_with('-')) {
            // The increment consumes the path, so the loop doesn't read it again as an argument.
            // An empty or dashed one is left for the next turn: "--world -- x" takes no path, then
            // refuses x.
            line.world_path = path_of_utf8(arguments[++i]);
        }
    }
    return line;
}

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // With argc 0 or 1 the list stays empty, which parses as plain play.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return parse(arguments);
}

}  // namespace glimmet
