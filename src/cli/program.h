// The command line: what a run of glimmet is asked to do, and how it starts.
#pragma once

#include "cli/command_line.h"

#include <iosfwd>

namespace glimmet {

// Does what the command line asks: prints the help or the version, refuses a
// wrong line (status 2) or plays, keeping the world when asked. Gives the exit status.
int run_program(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace glimmet
