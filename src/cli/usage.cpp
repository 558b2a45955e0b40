#include "cli/usage.h"

#ifndef GLIMMET_VERSION
#error "the build gives GLIMMET_VERSION, the project's version"
#endif

namespace glimmet {

std::string usage_text(const std::filesystem::path& default_world) {
    return "Usage: glimmet [--world [PATH]]\n"
           "Walk a meadow, chop oak trees for logs and build with blocks.\n"
           "\n"
           "Options:\n"
           "  --world          keep the world between runs, in " +
           default_world.string() +
           "\n"
           "                   ($XDG_DATA_HOME/glimmet/world.json, ~/.local/share/glimmet/world.json without it)\n"
           "  --world PATH     keep the world in PATH; --world=PATH for a PATH that starts with '-'\n"
           "  --help           show this text\n"
           "  --version        show the version\n"
           "Without --world every run starts a new meadow and nothing is written. A kept world\n"
           "is saved as you play and when the window closes; move its file away for a new meadow.\n"
           "\n"
           "Controls (keyboard / mouse / controller):\n"
           "  walk                   W A S D or arrow keys / - / hat or left stick\n"
           "  move the pointer       - / move / right stick\n"
           "  chop under the pointer - / left press / right trigger\n"
           "  place a block          - / right press / -\n"
           "  hot bar back, forward  J, K / wheel / buttons 4, 5\n"
           "  inventory              E / - / button 2\n"
           "  main menu              Escape / - / button 9\n"
           "  debug overlay          F3\n"
           "  full screen and back   F11\n"
           "Close the window to quit.\n";
}

std::string version_text() { return "glimmet " GLIMMET_VERSION; }

}  // namespace glimmet
