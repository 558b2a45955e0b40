// Windows' entry: wmain gives the command line in UTF-16, which goes on as UTF-8 so that
// every letter of a path survives; the narrow argv would pass through the ANSI code page.
#include "cli/command_line.h"
#include "cli/program.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/utf8_path.h"

int wmain(int argc, wchar_t* argv[]) {
    SDL_SetMainReady();
    // Windows' C library buffers a line-buffered stream fully: unbuffered, the trace lines
    // reach a pipe or a log file as they happen.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(glimmet::utf8_of(std::filesystem::path(argv[i])));
    }
    return glimmet::run_program(glimmet::CommandLine::parse(arguments), std::cout, std::cerr);
}
