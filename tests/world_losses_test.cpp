// The kept world when its lock, its folder or its files are not what they were:
// nothing lost, nothing written over another game's world, each line true.
#include "harness/temp_dir.h"
#include "harness/tmpfs_mount.h"
#include "harness/world_file_checks.h"
#include "harness/world_samples.h"
#include "save/date_suffix.h"
#include "save/quoted_path.h"
#include "save/world_file.h"
#include "save/world_saver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glimmet::testing {
namespace {

namespace fs = std::filesystem;

WorldRecord loaded(const fs::path& file) { return parse_world(file_text(file), sample_rules()); }

// A second game on the world once the first one's lock went with its file, or
// with the whole folder: the first one's next save goes beside, under a new name.
TEST(WorldLoss, AGameWhoseLockWentNeverWritesOverTheGameThatLockedTheWorldSince) {
    for (const bool whole_folder : {false, true}) {
        TempDir dir;
        const fs::path file = dir.path() / "meadows" / "world.json";
        WorldFile first(file);
        ASSERT_FALSE(first.load(sample_rules()));
        first.save(numbered(1));
        if (whole_folder) {
            fs::remove_all(file.parent_path());
        } else {
            fs::remove(file.string() + ".lock");
        }
        WorldFile second(file);
        second.load(sample_rules());
        second.save(numbered(2));
        const std::vector<std::string> notes = first.save(numbered(3));
        const fs::path beside = dir.path() / "meadows" / "world-2.json";
        EXPECT_EQ(loaded(file), numbered(2)) << whole_folder;
        EXPECT_EQ(loaded(beside), numbered(3)) << whole_folder;
        EXPECT_EQ(notes,
                  std::vector<std::string>{"another game now holds the world '" + file.string() +
                                           "', so this game's meadow is kept beside it as '" + beside.string() + "'"});
        // And it stays there, locked: a third game on the new name is refused.
        EXPECT_TRUE(first.save(numbered(4)).empty());
        EXPECT_EQ(loaded(beside), numbered(4));
        EXPECT_THROW(WorldFile{beside}, WorldInUse);
        second.save(numbered(5));
        EXPECT_EQ(loaded(file), numbered(5));
    }
}

// A lock file removed and no other game since: the game locks it again and saves in place.
TEST(WorldLoss, ALockFileRemovedDuringPlayIsTakenAgain) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    WorldFile first(file);
    first.load(sample_rules());
    first.save(numbered(1));
    fs::remove(file.string() + ".lock");
    EXPECT_TRUE(first.save(numbered(2)).empty());
    EXPECT_EQ(loaded(file), numbered(2));
    EXPECT_TRUE(fs::exists(file.string() + ".lock"));
    EXPECT_THROW(WorldFile{file}, WorldInUse);
}

// Started in a read-only folder with no lock file, the game says it is unlocked;
// once the folder can be written it locks the world before it saves, and a game
// that got there first keeps its world.
TEST(WorldLoss, AWorldStartedUnlockedIsLockedAsSoonAsItsFolderCanBeWritten) {
    for (const bool other_game_first : {false, true}) {
        TempDir dir;
        TmpfsMount mount(dir.path() / "mnt", "1m");
        if (!mount.mounted()) {
            GTEST_SKIP() << mount.why_not();
        }
        const fs::path file = dir.path() / "mnt" / "world.json";
        write_text(file, format_world(numbered(1)));
        ASSERT_TRUE(mount.make_read_only());
        WorldFile first(file);
        EXPECT_EQ(first.start_notes(),
                  std::vector<std::string>{"the world '" + file.string() +
                                           "' cannot be locked against other games, since its folder cannot be "
                                           "written; it is locked as soon as the folder can be"});
        ASSERT_TRUE(first.load(sample_rules()));
        ASSERT_TRUE(mount.make_writable());
        std::optional<WorldFile> second;
        if (other_game_first) {
            second.emplace(file);
            second->load(sample_rules());
            second->save(numbered(2));
        }
        first.save(numbered(3));
        if (other_game_first) {
            EXPECT_EQ(loaded(file), numbered(2));
            EXPECT_EQ(loaded(dir.path() / "mnt" / "world-2.json"), numbered(3));
        } else {
            EXPECT_EQ(loaded(file), numbered(3));
            EXPECT_THROW(WorldFile{file}, WorldInUse);
        }
    }
}

// A FIFO, a device or a socket as the world is refused before anything is made
// beside it, and a FIFO as the backup or its temporary never hangs the game.
TEST(WorldLoss, SpecialFilesAreRefusedWithoutWaitingOrMakingAnything) {
    TempDir dir;
    const fs::path fifo = dir.path() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path to_null = dir.path() / "null.json";
    fs::create_symlink("/dev/null", to_null);
    ::alarm(10);  // a hang ends the test run instead of waiting forever
    for (const auto& [given, line] : std::vector<std::pair<fs::path, std::string>>{
             {fifo, "the world '" + fifo.string() + "' is a FIFO, not a world file: give a plain file's path"},
             {to_null, "the world '" + to_null.string() +
                           "' is a device ('/dev/null'), not a world file: give a plain file's path"}}) {
        try {
            WorldFile world(given);
            ADD_FAILURE() << given << " opened";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), line);
        }
    }
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const fs::path pipe_link = "/proc/self/fd/" + std::to_string(pipe_ends[0]);
    try {
        WorldFile world(pipe_link);
        ADD_FAILURE() << "a pipe opened";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("the world '" + pipe_link.string() + "' is a FIFO (", 0), 0U)
            << error.what();
    }
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    EXPECT_FALSE(fs::exists("/dev/null.lock"));
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"fifo.json", "null.json"}));

    const fs::path file = dir.path() / "world.json";
    write_text(file, "{ damaged");
    ASSERT_EQ(::mkfifo((file.string() + ".bak").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((file.string() + ".bak.tmp").c_str(), 0644), 0);
    const std::string refused = refusal(file);
    EXPECT_NE(refused.find("is refused: line 1:"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("go back to the backup"), std::string::npos) << refused;
    write_text(file, format_world(numbered(1)));
    ASSERT_EQ(::mkfifo((file.string() + ".bak.tmp").c_str(), 0644), 0);
    WorldFile world(file);
    EXPECT_EQ(world.load(sample_rules()), numbered(1));
    world.save(numbered(2));
    EXPECT_EQ(loaded(file), numbered(2));
    ::alarm(0);
}

// The world's file cannot be looked at (here a link that loops, put in its place
// during play): the save says so and writes nothing, rather than a 0644 world
// without a backup.
TEST(WorldLoss, ASaveThatCannotLearnTheWorldsModeSaysSoAndWritesNothing) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    write_text(file, format_world(numbered(1)));
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    WorldFile world(file);
    ASSERT_TRUE(world.load(sample_rules()));
    world.save(numbered(2));
    fs::rename(file, dir.path() / "kept.json");
    fs::create_symlink("world.json", file);
    try {
        world.save(numbered(3));
        ADD_FAILURE() << "saved over a link it could not follow";
    } catch (const SaveFailed& error) {
        EXPECT_EQ(std::string(error.what()), "could not save the world to '" + file.string() +
                                                 "': cannot learn the world's mode and state: Too many levels of "
                                                 "symbolic links");
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(loaded(dir.path() / "kept.json"), numbered(2));
    EXPECT_EQ(loaded(file.string() + ".bak"), numbered(1));
    EXPECT_EQ(names_in(dir.path()),
              (std::set<std::string>{"kept.json", "world.json", "world.json.bak", "world.json.lock"}));
}

// A world the player made read-only is played, says so once at the start, and is never written.
TEST(WorldLoss, AReadOnlyWorldIsPlayedButNotSaved) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    const std::string before = format_world(numbered(1));
    write_text(file, before);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    WorldFile world(file);
    EXPECT_EQ(world.load(sample_rules()), numbered(1));
    EXPECT_EQ(world.start_notes(), std::vector<std::string>{"the world '" + file.string() +
                                                            "' is read-only: it is played, but no change is saved"});
    std::ostringstream lines;
    {
        WorldSaver saver(world, lines);
        saver.offer(numbered(2));
        EXPECT_TRUE(saver.finish());
    }
    EXPECT_EQ(lines.str(), "");
    EXPECT_EQ(file_text(file), before);
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"world.json", "world.json.lock"}));
}

// The backup a stopped save left under its temporary name, which cannot be put
// in place (a folder in the way): kept and named, and no save takes its name.
TEST(WorldLoss, ALeftBackupThatCannotBePutInPlaceIsKeptAndNamed) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    const fs::path left = file.string() + ".bak.tmp";
    write_text(file, format_world(numbered(2)));
    write_text(left, format_world(numbered(1)));
    fs::create_directories(file.string() + ".bak/in the way");
    WorldFile world(file);
    EXPECT_EQ(world.load(sample_rules()), numbered(2));
    EXPECT_EQ(world.start_notes(),
              std::vector<std::string>{"the backup left by a save that stopped midway, '" + left.string() +
                                       "', could not be put in place as '" + file.string() +
                                       ".bak': Is a directory; it is kept under that name, and the backup is not "
                                       "renewed while it is there"});
    EXPECT_TRUE(world.save(numbered(3)).empty());
    world.save(numbered(4));
    EXPECT_EQ(loaded(file), numbered(4));
    EXPECT_EQ(loaded(left), numbered(1));
}

// Set-id bits survive a save that gives the file back to its owner: the owner goes first.
TEST(WorldLoss, ASavedWorldKeepsItsSetIdBitsUnderAnotherOwner) {
    const passwd* const nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) {
        GTEST_SKIP() << "needs root and the user nobody";
    }
    for (const mode_t mode : {06755, 04755, 02755}) {
        TempDir dir;
        const fs::path file = dir.path() / "world.json";
        write_text(file, format_world(numbered(1)));
        ASSERT_EQ(::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        WorldFile world(file);
        ASSERT_TRUE(world.load(sample_rules()));
        world.save(numbered(2));
        struct stat about {};
        ASSERT_EQ(::stat(file.c_str(), &about), 0);
        EXPECT_EQ(about.st_mode & 07777, mode);
        EXPECT_EQ(about.st_uid, nobody->pw_uid);
    }
}

TEST(WorldLoss, DatedNamesReadAsADateOrAreLeftOut) {
    const char* const zone = std::getenv("TZ");
    const std::string was = zone != nullptr ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const struct {
        std::time_t when;
        std::string suffix;
    } cases[] = {
        {0, ".1970-01-01-000000"}, {1778002200, ".2026-05-05-173000"}, {253402300799, ".9999-12-31-235959"},
        {253402300800, ""},      // year 10000
        {-62135596801, ""},      // year 0
        {3455329987345267, ""},  // far past any year localtime can give as a number
    };
    for (const auto& [when, suffix] : cases) {
        EXPECT_EQ(date_suffix(when), suffix) << when;
    }
    if (zone != nullptr) {
        ::setenv("TZ", was.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST(WorldLoss, QuotedPathsPasteBackIntoAShell) {
    const struct {
        std::string path;
        std::string quoted;
    } cases[] = {
        {"plain.json", "'plain.json'"},
        {"it's.json", "'it'\\''s.json'"},
        {"back\\slash.json", "'back\\slash.json'"},
        {"new\nline\\n.json", R"($'new\nline\\n.json')"},
        {"tab\t'quote'\x01.json", R"($'tab\t\'quote\'\x01.json')"},
    };
    for (const auto& [path, shell] : cases) {
        EXPECT_EQ(glimmet::quoted(fs::path(path)), shell) << path;
    }
}

}  // namespace
}  // namespace glimmet::testing
