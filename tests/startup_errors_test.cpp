// The real game, copied with its assets into a scratch directory, started
// headless with one asset damaged or one platform service missing.
#include "harness/temp_assets.h"
#include "harness/temp_dir.h"
#include "harness/world_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace glimmet::testing {
namespace {

namespace fs = std::filesystem;

enum class Damage { missing, empty, truncated, first_bytes_only, garbage, missing_dir, empty_dir, no_lower_case_png };

struct Case {
    const char* name;
    const char* path;  // under the asset root
    Damage damage;
    bool starts;  // the damage leaves a usable asset, so the game runs
};

const Case cases[] = {
    {"AxeSoundMissing", "sounds/axe.mp3", Damage::missing, false},
    {"AxeSoundEmpty", "sounds/axe.mp3", Damage::empty, false},
    {"AxeSoundCutToOneFrame", "sounds/axe.mp3", Damage::first_bytes_only, false},
    {"AxeSoundGarbage", "sounds/axe.mp3", Damage::garbage, false},
    // The decoder plays what is left of a sound cut in half: a shorter sound.
    {"AxeSoundCutInHalf", "sounds/axe.mp3", Damage::truncated, true},
    {"WalkingSoundMissing", "sounds/walking.mp3", Damage::missing, false},
    {"WalkingSoundEmpty", "sounds/walking.mp3", Damage::empty, false},
    {"WalkingSoundCutToOneFrame", "sounds/walking.mp3", Damage::first_bytes_only, false},
    {"WalkingSoundGarbage", "sounds/walking.mp3", Damage::garbage, false},
    {"WalkingSoundCutInHalf", "sounds/walking.mp3", Damage::truncated, true},
    {"PlayerImagesDirMissing", "stev/idle", Damage::missing_dir, false},
    {"PlayerImagesDirEmpty", "stev/idle", Damage::empty_dir, false},
    {"PlayerImagesOnlyUpperCasePng", "stev/idle", Damage::no_lower_case_png, false},
    {"PlayerImageEmpty", "stev/idle/2.png", Damage::empty, false},
    {"PlayerImageTruncated", "stev/idle/2.png", Damage::truncated, false},
    {"PlayerImageGarbage", "stev/idle/2.png", Damage::garbage, false},
    {"TreeImagesDirMissing", "oak_trees", Damage::missing_dir, false},
    {"TreeImagesDirEmpty", "oak_trees", Damage::empty_dir, false},
    {"TreeImagesOnlyUpperCasePng", "oak_trees", Damage::no_lower_case_png, false},
    {"TreeImageEmpty", "oak_trees/3.png", Damage::empty, false},
    {"TreeImageTruncated", "oak_trees/3.png", Damage::truncated, false},
    {"TreeImageGarbage", "oak_trees/3.png", Damage::garbage, false},
    {"BeeImageMissing", "bee/idle/1.png", Damage::missing, false},
    {"BeeImageEmpty", "bee/idle/1.png", Damage::empty, false},
    {"BeeImageTruncated", "bee/idle/1.png", Damage::truncated, false},
    {"BeeImageGarbage", "bee/idle/1.png", Damage::garbage, false},
    {"LeafImageMissing", "leaf.png", Damage::missing, false},
    {"LeafImageEmpty", "leaf.png", Damage::empty, false},
    {"LeafImageTruncated", "leaf.png", Damage::truncated, false},
    {"LeafImageGarbage", "leaf.png", Damage::garbage, false},
    {"FontMissing", "fonts/DejaVuSans.ttf", Damage::missing, false},
    {"FontEmpty", "fonts/DejaVuSans.ttf", Damage::empty, false},
    {"FontCutShort", "fonts/DejaVuSans.ttf", Damage::first_bytes_only, false},
    {"FontGarbage", "fonts/DejaVuSans.ttf", Damage::garbage, false},
    // Item images are first asked for when the hot bar draws them, in frame 1.
    {"PlankBottomImageMissing", "plank-bottom.png", Damage::missing, false},
    {"PlankBottomImageGarbage", "plank-bottom.png", Damage::garbage, false},
    {"PlankTopImageTruncated", "plank-top.png", Damage::truncated, false},
    // The window icon is not needed to play: the window just has none.
    {"IconMissing", "icon/glimmet.png", Damage::missing, true},
    {"IconEmpty", "icon/glimmet.png", Damage::empty, true},
    {"IconTruncated", "icon/glimmet.png", Damage::truncated, true},
    {"IconGarbage", "icon/glimmet.png", Damage::garbage, true},
};

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

void damage(const fs::path& target, Damage how) {
    switch (how) {
        case Damage::missing:
            fs::remove(target);
            break;
        case Damage::empty:
            write_file(target, "");
            break;
        case Damage::truncated: {
            const std::string whole = read_file(target);
            write_file(target, whole.substr(0, whole.size() / 2));
            break;
        }
        case Damage::first_bytes_only:
            write_file(target, read_file(target).substr(0, 100));
            break;
        case Damage::garbage:
            write_file(target, "This is plain text, neither a picture nor a sound nor a font.\n");
            break;
        case Damage::missing_dir:
            fs::remove_all(target);
            break;
        case Damage::empty_dir:
            fs::remove_all(target);
            fs::create_directory(target);
            break;
        case Damage::no_lower_case_png: {
            const std::vector<fs::directory_entry> files(fs::directory_iterator(target), fs::directory_iterator{});
            for (const fs::directory_entry& file : files) {
                fs::path renamed = file.path();
                fs::rename(file.path(), renamed.replace_extension(".PNG"));
            }
            break;
        }
    }
}

struct GameRun {
    bool exited = false;  // ended by itself rather than by a signal
    int code = -1;
    bool timed_out = false;
    std::string out;
    std::string err;
};

std::string shell_quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A scratch directory holding a copy of the game beside a full copy of its assets.
class GameCopy {
public:
    GameCopy() : copy_("bin/assets"), dir_(copy_.base()) {
        fs::create_directory(dir_ / "elsewhere");
        fs::copy_file(GLIMMET_BINARY, binary());
        fs::permissions(binary(), fs::perms::owner_all);
    }

    [[nodiscard]] fs::path binary() const { return dir_ / "bin/glimmet"; }
    [[nodiscard]] fs::path assets() const { return copy_.root(); }

    // Runs the game (or another program) from a working directory without assets, until it
    // ends or has run three frames (three lines on standard output), for at most three
    // seconds; one still running is stopped and reported as timeout(1) reports it, 124.
    // `environment` goes before the command, as for env(1).
    [[nodiscard]] GameRun run(const std::string& environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                              const fs::path& program = {}) const {
        const fs::path out = dir_ / "stdout.txt";
        const fs::path err = dir_ / "stderr.txt";
        const std::string script = "cd '" + (dir_ / "elsewhere").string() + "' && : >'" + out.string() + "' && { env " +
                                   environment + " '" + (program.empty() ? binary() : program).string() + "' >'" +
                                   out.string() + "' 2>'" + err.string() +
                                   "' & game=$!; for _ in $(seq 300); do kill -0 $game 2>/dev/null || break; "
                                   "[ \"$(wc -l <'" +
                                   out.string() +
                                   "')\" -ge 3 ] && break; sleep 0.01; done; "
                                   "if kill -TERM $game 2>/dev/null; then wait $game; exit 124; fi; wait $game; }";
        // The output is emptied first, so that the last run's frames are not counted;
        // bash reaps a game that has ended at once, so that kill -0 no longer finds it.
        const std::string command = "bash -c " + shell_quoted(script);
        const int status = std::system(command.c_str());
        GameRun result;
        result.exited = WIFEXITED(status) && WEXITSTATUS(status) < 124;
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.timed_out = WIFEXITED(status) && WEXITSTATUS(status) == 124;
        result.out = read_file(out);
        result.err = read_file(err);
        return result;
    }

private:
    TempAssets copy_;
    fs::path dir_;
};

// A failed start: a status of its own, one line on standard error naming what
// failed, and no frame ever run (the main menu writes the frame counter).
void expect_failed_start(const GameRun& run, const std::string& named) {
    EXPECT_TRUE(run.exited) << "status " << run.code << (run.timed_out ? " (still running)" : "");
    EXPECT_NE(run.code, 0);
    const std::vector<std::string> lines = lines_of(run.err);
    ASSERT_EQ(lines.size(), 1U) << run.err;
    EXPECT_NE(lines[0].find(named), std::string::npos) << lines[0];
    EXPECT_EQ(run.out, "");
}

void expect_running_game(const GameRun& run) {
    EXPECT_TRUE(run.timed_out) << "status " << run.code << ", stderr: " << run.err;
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_GE(lines.size(), 3U) << run.out;
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[2], "2");
    EXPECT_EQ(run.err, "");
}

class DamagedAsset : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedAsset, EndsStartUpWithOneLineNamingIt) {
    const Case& c = GetParam();
    const GameCopy game;
    damage(game.assets() / c.path, c.damage);
    const GameRun run = game.run();
    if (c.starts) {
        expect_running_game(run);
    } else {
        expect_failed_start(run, (game.assets() / c.path).string());
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, DamagedAsset, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Startup, IntactCopyRunsFromAnyWorkingDirectoryWithItsOwnAssets) {
    const GameCopy game;
    expect_running_game(game.run());
}

TEST(Startup, NoDisplayEndsStartUpWithOneClearLineBeforeTheMixerOpens) {
    const GameCopy game;
    // The disk audio driver would create its file had the mixer opened.
    const fs::path sound_file = game.assets().parent_path() / "sound.raw";
    const std::string audio = " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + sound_file.string() + "'";
    const std::string environments[] = {
        // SDL falls back to its offscreen driver unasked.
        "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER" + audio,
        // Asked for X11 without a display, SDL cannot start at all.
        "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11" + audio,
    };
    for (const fs::path& program : {game.binary(), fs::path(GAME_BINARY)}) {
        for (const std::string& environment : environments) {
            SCOPED_TRACE(program.string() + " with " + environment);
            const GameRun run = game.run(environment, program);
            expect_failed_start(run, "set DISPLAY or WAYLAND_DISPLAY");
            EXPECT_EQ(run.code, 1);
            EXPECT_TRUE(run.err.starts_with("no display: ")) << run.err;
            EXPECT_TRUE(run.err.ends_with("; set DISPLAY or WAYLAND_DISPLAY\n")) << run.err;
            EXPECT_FALSE(fs::exists(sound_file));
        }
    }
}

std::string video_drivers_of_sdl() {
    std::string names;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        names += (i == 0 ? "" : ", ") + std::string(SDL_GetVideoDriver(i));
    }
    return names;
}

TEST(Startup, AScreenThatCannotBeHadIsNamedInOneLine) {
    const GameCopy game;
    const struct {
        std::string environment;
        std::string named;
    } cases[] = {
        {"-u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 DISPLAY=:31999", "cannot open display :31999"},
        // SDL falls back to its offscreen driver unasked.
        {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:31999", "cannot open display :31999"},
        {"-u DISPLAY SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=glimmet-none", "cannot open Wayland display glimmet-none"},
        {"SDL_VIDEODRIVER=bogus", "\"bogus\", which is no video driver SDL has; it has " + video_drivers_of_sdl()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const GameRun run = game.run(c.environment);
        expect_failed_start(run, c.named);
        EXPECT_EQ(run.err.find("set DISPLAY"), std::string::npos) << run.err;
    }
}

// A missing audio device, made deterministic: an unknown driver, or the disk
// driver with an output file that cannot be created.
const char* const no_sound_device[] = {
    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=nonexistent",
    "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/nonexistent/dir/out.raw",
};

TEST(Startup, NoSoundDeviceWarnsInOneLineAndPlaysSilently) {
    const GameCopy game;
    const struct {
        const char* environment;
        const char* reason;  // the library's own
    } services[] = {
        {no_sound_device[0], "nonexistent"},
        {no_sound_device[1], "/nonexistent/dir/out.raw"},
        // ALSA itself complains about a device it cannot open.
        {"SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=glimmet-no-such-device", "ALSA"},
    };
    for (const auto& service : services) {
        SCOPED_TRACE(service.environment);
        GameRun run = game.run(service.environment);
        const std::vector<std::string> warning = lines_of(run.err);
        ASSERT_EQ(warning.size(), 1U) << run.err;
        EXPECT_TRUE(warning[0].starts_with("no sound: ")) << warning[0];
        EXPECT_NE(warning[0].find(service.reason), std::string::npos) << warning[0];
        EXPECT_NE(warning[0].find("SDL_AUDIODRIVER"), std::string::npos) << warning[0];
        run.err.clear();
        expect_running_game(run);
    }
}

// The player's case: SDL picks the driver. With a sound card nothing is said; without
// one (as on a build machine) only the game's own line.
TEST(Startup, SdlsOwnChoiceOfAudioDriverSaysAtMostTheGamesOneLine) {
    const GameCopy game;
    GameRun run = game.run("-u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy");
    const std::vector<std::string> lines = lines_of(run.err);
    ASSERT_LE(lines.size(), 1U) << run.err;
    if (!lines.empty()) {
        EXPECT_TRUE(lines[0].starts_with("no sound: ")) << lines[0];
    }
    run.err.clear();
    expect_running_game(run);
}

TEST(Startup, WithoutSoundADamagedSoundIsStillAStartUpError) {
    const GameCopy game;
    damage(game.assets() / "sounds/axe.mp3", Damage::garbage);
    const GameRun run = game.run(no_sound_device[1]);
    EXPECT_TRUE(run.exited) << "status " << run.code;
    EXPECT_NE(run.code, 0);
    const std::vector<std::string> lines = lines_of(run.err);
    ASSERT_EQ(lines.size(), 2U) << run.err;
    EXPECT_TRUE(lines[0].starts_with("no sound: ")) << lines[0];
    EXPECT_NE(lines[1].find((game.assets() / "sounds/axe.mp3").string()), std::string::npos) << lines[1];
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace glimmet::testing
