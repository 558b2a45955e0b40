#include "cli/command_line.h"
#include "cli/program.h"

#include <cstdio>
#include <iostream>

int main(int argc, char* argv[]) {
    // Trace lines reach a pipe or a log file as they happen, not when a buffer fills.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    return glimmet::run_program(glimmet::CommandLine::parse(argc, argv), std::cout, std::cerr);
}
