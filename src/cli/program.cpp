#include "cli/program.h"

#include "cli/usage.h"
#include "platform/sdl_handles.h"
#include "save/world_file.h"
#include "save/world_saver.h"
#include "world/asset_root.h"
#include "world/glimmet.h"
#include "world/kept_world_rules.h"

#include <exception>
#include <ostream>

namespace glimmet {

namespace {

// The plain game: a new meadow, nothing written.
int play_fresh() {
    Glimmet world;
    world.run();
    return 0;
}

// The lock and the load come before the window: a refused world opens none.
int play_kept(const std::filesystem::path& path, std::ostream& err) {
    WorldFile file(path);
    WorldSeams seams = WorldSeams::real();
    seams.kept = file.load(kept_world_rules(seams.assets));
    WorldSaver saver(file, err);
    seams.keep = [&saver](WorldRecord record) { saver.offer(std::move(record)); };
    Glimmet world(false, std::move(seams));
    world.run();
    if (world.has_unkept_change()) {
        saver.offer(world.snapshot());
    }
    return saver.finish() ? 0 : 1;
}

}  // namespace

int run_program(const CommandLine& line, std::ostream& out, std::ostream& err) {
    switch (line.action) {
        case CommandLine::Action::help:
            out << usage_text(WorldFile::default_path());
            return 0;
        case CommandLine::Action::version:
            out << version_text() << '\n';
            return 0;
        case CommandLine::Action::refuse:
            err << "glimmet: " << line.error << "; " << usage_hint << '\n';
            return 2;
        case CommandLine::Action::play:
            break;
    }
    try {
        if (!line.keep_world) {
            return play_fresh();
        }
        return play_kept(line.world_path.value_or(WorldFile::default_path()), err);
    } catch (const NoDisplay& error) {
        err << error.what() << '\n';
    } catch (const WorldInUse& error) {
        err << error.what() << '\n';
    } catch (const BadWorld& error) {
        err << error.what() << '\n';
    } catch (const std::exception& error) {
        err << "glimmet: " << error.what() << '\n';
    }
    return 1;
}

}  // namespace glimmet
