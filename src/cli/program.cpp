#include "cli/program.h"

#include "cli/exit_during_play.h"
#include "cli/failure_box.h"
#include "cli/usage.h"
#include "platform/quit_signals.h"
#include "platform/sdl_handles.h"
#include "save/quoted_path.h"
#include "save/world_errors.h"
#include "save/world_file.h"
#include "save/world_saver.h"
#include "world/asset_root.h"
#include "world/glimmet.h"
#include "world/kept_world_rules.h"
#include "world_format/world_format.h"

#include <exception>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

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
    for (const std::string& note : file.start_notes()) {
        err << "glimmet: " << note << std::endl;
    }
    WorldSaver saver(file, err);
    seams.keep = [&saver](WorldRecord record) { saver.offer(std::move(record)); };
    Glimmet world(false, std::move(seams));
    const auto keep_last_change = [&world, &saver] {
        if (world.has_unkept_change()) {
            saver.offer(world.snapshot());
        }
        return saver.finish();
    };
    const auto say_display_lost = [&] {
        const bool saved = keep_last_change();
        err << "glimmet: the connection to the display was lost"
            << (saved ? "; the world is saved to " + quoted(file.path()) : std::string()) << std::endl;
    };
    {
        const ExitDuringPlay display_lost(say_display_lost);
        world.run();
    }
    if (world.display_lost()) {
        say_display_lost();
        return 1;
    }
    return keep_last_change() ? 0 : 1;
}

// Where no home folder is known the help says so in place of the path: it must never fail.
std::optional<std::filesystem::path> default_world_or_none() {
    try {
        return WorldFile::default_path();
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

// Writes a text that must reach standard output: a write error is a failure (status 1).
int print(std::ostream& out, std::ostream& err, const std::string& text) {
    out << text << std::flush;
    if (!out) {
        err << "glimmet: cannot write to standard output\n";
        return 1;
    }
    return 0;
}

// These already name what failed, as a whole line; anything else is the program's own.
std::string failure_line(const std::exception& error) {
    const bool whole_line = dynamic_cast<const NoDisplay*>(&error) != nullptr ||
                            dynamic_cast<const WorldInUse*>(&error) != nullptr ||
                            dynamic_cast<const BadWorld*>(&error) != nullptr;
    return whole_line ? std::string(error.what()) : "glimmet: " + std::string(error.what());
}

}  // namespace

int run_program(const CommandLine& line, std::ostream& out, std::ostream& err) {
    switch (line.action) {
        case CommandLine::Action::help:
            return print(out, err, usage_text(default_world_or_none()));
        case CommandLine::Action::version:
            return print(out, err, version_text());
        case CommandLine::Action::refuse:
            err << "glimmet: " << line.error << "; " << usage_hint << '\n';
            return 2;
        case CommandLine::Action::play:
            break;
    }
    catch_quit_signals();
    ignore_closed_output();
    try {
        if (!line.keep_world) {
            return play_fresh();
        }
        // Only a run without --world needs to know the home folder.
        return play_kept(line.world_path ? *line.world_path : WorldFile::default_path(), err);
    } catch (const std::exception& error) {
        const std::string failure = failure_line(error);
        err << failure << std::endl;
        // Without a display, the line already says so; there is nowhere to show a box.
        if (dynamic_cast<const NoDisplay*>(&error) == nullptr) {
            show_failure_box(failure);
        }
    }
    return 1;
}

}  // namespace glimmet
