/*
 * Builds the help and version texts as whole strings for the caller to print. Nearly all of each
 * text is adjacent string literals that the compiler joins, with the build's values and the
 * platform's world location spliced in as macros. Only the resolved path of the default world is
 * added at run time.
 */
#include "cli/usage.h"

#include "platform/utf8_path.h"

#if !defined(GLIMMET_VERSION) || !defined(GLIMMET_RELEASE_YEAR) || !defined(GLIMMET_BUG_URL)
#error "the build gives GLIMMET_VERSION, GLIMMET_RELEASE_YEAR and GLIMMET_BUG_URL, from the project's release"
#endif

// Where the default world is kept, as the player would look for it.
#ifdef _WIN32
#define GLIMMET_WORLD_HOME_LINES "                      %APPDATA%\\Glimmet\\world.json\n"
#else
// A macro and not a constant, because it sits between literals in the help text and only literals
// join that way. Each line carries its own indent and line break.
#define GLIMMET_WORLD_HOME_LINES                                \
    "                      $XDG_DATA_HOME/glimmet/world.json\n" \
    "                      (~/.local/share/glimmet/world.json without it)\n"
#endif

namespace glimmet {

std::string usage_text(const std::optional<std::filesystem::path>& default_world) {
    // The path is turned into UTF-8 text, so a default world at /data/world.json reads "(here
    // /data/world.json)". With no path the sentence still fits the same place in the help.
    const std::string resolved =
        default_world ? "(here " + utf8_of(*default_world) + ")" : "(here none: no home folder is known)";
    // Adjacent literals join before any + is evaluated, so each + here has a std::string on one
    // side; two bare literals could not be added.
    return "Usage: glimmet [--world [PATH]]\n"
           "Walk a meadow, chop oak trees for logs and build with blocks.\n"
           "\n"
           "Without --world every run starts a new meadow and nothing is written.\n"
           "A kept world is saved as you play and when the window closes; move its\n"
           "file away for a new meadow.\n"
           "\n"
           "Options:\n"
           "      --world       keep the world between runs, in\n" GLIMMET_WORLD_HOME_LINES "                      " +
           resolved +
           "\n"
           "      --world PATH  keep the world in PATH\n"
           "      --world=PATH  the same, for a PATH that starts with '-'\n"
           "  -h, --help        show this help and exit\n"
           "      --version     show the version and licence and exit\n"
           "      --            end the options\n"
           "\n"
           "Controls (keyboard / mouse / controller):\n"
           "  walk                    W A S D or arrow keys / - / hat or left stick\n"
           "  move the pointer        - / move / right stick\n"
           "  chop under the pointer  - / left press / right trigger\n"
           "  place a block           - / right press / -\n"
           "  hot bar back, forward   J, K / wheel / buttons 4, 5\n"
           "  inventory               E / - / button 2\n"
           "  main menu               Escape / - / button 9\n"
           "  debug overlay           F3\n"
           "  full screen and back    F11\n"
           "Close the window to quit.\n"
           "\n"
           "Exit status: 0 when all went well, 1 when the game could not start or could\n"
           "not keep its world, 2 for a wrong command line.\n"
           "\n"
           "Report bugs at <" GLIMMET_BUG_URL ">.\n";
}

// The version and the year must be defined as quoted strings: a bare number would not join with
// the literals around it.
std::string version_text() {
    return "glimmet " GLIMMET_VERSION
           "\n"
           "Copyright (c) " GLIMMET_RELEASE_YEAR
           " the Glimmet developers\n"
           "Licence MIT: <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace glimmet
