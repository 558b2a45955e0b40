// The kept world's file on Windows: each Windows call of a save failed in turn, the
// lock, the replace of an existing world, the home folder, names beyond ASCII and
// the cmd words of the refusal's advice.
#include "harness/temp_dir.h"
#include "harness/world_samples.h"
#include "save/atomic_replace.h"
#include "save/windows_faults.h"
#include "save/world_errors.h"
#include "save/world_file.h"
#include "save/world_lock.h"
#include "world_format/world_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <system_error>

namespace glimmet {
namespace {

namespace fs = std::filesystem;
using testing::file_text;
using testing::write_text;

// The record is taken by value, so the sample stays as it is; the differing x tells one save from
// another.
WorldRecord moved(WorldRecord world, double x) {
    world.x = x;
    return world;
}

// Every file in the folder but the lock: no temporary one is ever left behind.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".lock")) {
            names.push_back(name);
        }
    }
    // Directory iteration promises no order, so the names are sorted before they are compared with
    // a list.
    std::sort(names.begin(), names.end());
    return names;
}

// Round nth makes the nth Windows call of the replace fail, in a fresh folder each time. The loop
// has no bound of its own: it ends at the first nth that is beyond the calls made, and that
// undisturbed round must leave the new world and its backup.
TEST(WindowsSave, EachFailedCallLeavesTheOldWorldOrTheNewNeverATornOne) {
    const std::string old_text = format_world(moved(testing::small_world(), 1));
    const std::string new_text = format_world(moved(testing::small_world(), 2));
    int steps = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("call " + std::to_string(nth) + " fails");
        const testing::TempDir dir;
        const fs::path world = dir.path() / "world.json";
        const fs::path backup = dir.path() / "world.json.bak";
        write_text(world, old_text);
        // The fault is set only after the old world is written and is taken off right after the
        // replace, so that it can strike nothing but the replace.
        windows_faults::fail_call(nth);
        bool failed_early = false;
        // A failure before the new world is in place is thrown; one after that is returned, as the
        // world itself is already saved.
        std::optional<LateFailure> late;
        try {
            late = replace_atomically(world, new_text, &backup);
        } catch (const std::system_error& error) {
            failed_early = true;
            EXPECT_FALSE(error.code().message().empty());
        }
        // Fewer calls than nth means that the fault never struck. With 7 calls, rounds 1 to 7 fail
        // one each and round 8 runs through.
        const bool fault_hit = windows_faults::calls_made() >= nth;
        windows_faults::fail_call(0);
        if (!fault_hit) {
            EXPECT_FALSE(failed_early);
            EXPECT_EQ(file_text(world), new_text);
            EXPECT_EQ(file_text(backup), old_text);
            break;
        }
        ++steps;
        // After an early failure the folder holds the old world alone, with no backup and no
        // temporary file. After a late one the new world stands and the failure must be reported.
        if (failed_early) {
            EXPECT_EQ(file_text(world), old_text);
            EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"world.json"});
        } else {
            EXPECT_EQ(file_text(world), new_text);
            ASSERT_TRUE(late.has_value());
            EXPECT_FALSE(fs::exists(dir.path() / "world.json.tmp"));
        }
    }
    // Create, write, flush, close, link, replace, backup's rename.
    EXPECT_GE(steps, 7);
}

TEST(WindowsSave, ASecondSaveReplacesTheWorldAndTheFirstBecomesTheBackup) {
    const testing::TempDir dir;
    const fs::path file = dir.path() / "world.json";
    {
        // The object holds the world's lock while it lives, so this block has to end before the
        // file is opened again below.
        WorldFile world(file);
        // No file is there yet, which is an empty result and not an error.
        ASSERT_EQ(world.load(testing::sample_rules()), std::nullopt);
        EXPECT_TRUE(world.save(moved(testing::small_world(), 1)).empty());
        EXPECT_TRUE(world.save(moved(testing::small_world(), 2)).empty());
        EXPECT_TRUE(world.save(moved(testing::small_world(), 3)).empty());
    }
    EXPECT_EQ(parse_world(file_text(file), testing::sample_rules()), moved(testing::small_world(), 3));
    EXPECT_EQ(parse_world(file_text(dir.path() / "world.json.bak"), testing::sample_rules()),
              moved(testing::small_world(), 2));
    EXPECT_EQ(WorldFile(file).load(testing::sample_rules()), moved(testing::small_world(), 3));
}

// As a POSIX world keeps its mode, a read-only world stays read-only once saved (Windows
// replaces no read-only file: the save takes the attribute off and puts it on the new one).
// The read-only attribute is the player's word that the file stays as it is.
TEST(WindowsSave, AReadOnlyWorldIsPlayedButNotSaved) {
    const testing::TempDir dir;
    const fs::path file = dir.path() / "world.json";
    const std::string before = format_world(moved(testing::small_world(), 1));
    write_text(file, before);
    // Windows keeps no separate write bits for owner, group and others: taking all three away sets
    // the file's read-only attribute.
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(file, writable, fs::perm_options::remove);
    {
        WorldFile world(file);
        ASSERT_EQ(world.load(testing::sample_rules()), moved(testing::small_world(), 1));
        ASSERT_EQ(world.start_notes().size(), 1U);
        EXPECT_NE(world.start_notes()[0].find("is read-only: it is played, but no change is saved"), std::string::npos);
        // The skipped save adds no note of its own; the player was told once, in the start notes.
        EXPECT_TRUE(world.save(moved(testing::small_world(), 2)).empty());
    }
    EXPECT_EQ(file_text(file), before);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"world.json"}));
    // A plain Windows delete refuses a read-only file, so the write bits go back on before the
    // folder's end.
    fs::permissions(file, writable, fs::perm_options::add);
}

TEST(WindowsSave, LetsOneGameAtATimeHoldAWorld) {
    const testing::TempDir dir;
    const fs::path file = dir.path() / "world.json";
    // The constructor alone takes the lock, without a load or a save, and a second holder is
    // refused even within one process.
    const WorldFile first(file);
    EXPECT_THROW(WorldFile{file}, WorldInUse);
}

// Before each save the game asks whether its lock is still the file at the lock's path.
TEST(WindowsSave, TheLockKnowsWhetherItIsStillTheFileAtItsPath) {
    const testing::TempDir dir;
    const WorldLock lock(dir.path() / "world.json.lock", dir.path() / "world.json");
    // This file exists but is not the one locked, so an answer that only looked for a file at the
    // path would be wrong here. A path with no file gives false as well, without throwing.
    write_text(dir.path() / "other.lock", "");
    EXPECT_TRUE(lock.held_at(dir.path() / "world.json.lock"));
    EXPECT_FALSE(lock.held_at(dir.path() / "other.lock"));
    EXPECT_FALSE(lock.held_at(dir.path() / "none.lock"));
}

TEST(WindowsSave, KeepsAWorldWhoseNameIsNotAscii) {
    const testing::TempDir dir;
    // The u8 literal makes the path from UTF-8, whatever code page the system uses.
    const fs::path file = dir.path() / u8"жук ü.json";
    // The temporary object ends with this statement and gives up the lock, so the next line can
    // open the same world.
    WorldFile(file).save(moved(testing::small_world(), 4));
    EXPECT_EQ(WorldFile(file).load(testing::sample_rules()), moved(testing::small_world(), 4));
    EXPECT_TRUE(fs::exists(dir.path() / u8"жук ü.json.lock"));
}

TEST(WindowsSave, RefusesAPathEndingInABackslashAsAFolder) {
    const testing::TempDir dir;
    // The escaped text ends in one backslash. No such folder exists, so the ending alone must mark
    // the path as a folder's.
    const fs::path folder = dir.path() / "new\\";
    try {
        const WorldFile world(folder);
        FAIL() << "a folder's path was taken for a world";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("is a folder, not a file"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("new\\world.json\""), std::string::npos) << error.what();
    }
    // The refusal comes before anything is created on disk.
    EXPECT_FALSE(fs::exists(dir.path() / "new"));
}

TEST(WindowsSave, TheRefusalsAdviceIsInCmdWithWindowsPaths) {
    const testing::TempDir dir;
    const fs::path file = dir.path() / "world.json";
    {
        // Two saves are needed, since the advice to copy a backup calls for one to exist. The
        // block then releases the lock for the load below.
        WorldFile world(file);
        world.load(testing::sample_rules());
        world.save(moved(testing::small_world(), 1));
        world.save(moved(testing::small_world(), 2));  // the first is now the backup
    }
    write_text(file, "{ damaged");
    try {
        WorldFile(file).load(testing::sample_rules());
        FAIL() << "a damaged world loaded";
    } catch (const BadWorld& error) {
        const std::string line = error.what();
        // cmd groups words with double quotes only, so each path in the advice is expected in
        // them.
        const std::string world = "\"" + file.string() + "\"";
        // The advice first moves the refused file aside; the copy follows after &&, so it runs
        // only if the move worked and cannot overwrite the sole damaged file.
        EXPECT_NE(line.find("move " + world + " \"" + file.string() + ".refused\""), std::string::npos) << line;
        EXPECT_NE(line.find("&& copy \"" + file.string() + ".bak\" " + world), std::string::npos) << line;
    }
    // The advice is only text: the refusal itself leaves the file untouched.
    EXPECT_EQ(file_text(file), "{ damaged");
}

TEST(WindowsSave, TheDefaultWorldIsInTheRoamingApplicationData) {
    const char* appdata = std::getenv("APPDATA");
    // The check must stop the test here, as a path cannot be built from a null pointer.
    ASSERT_NE(appdata, nullptr);
    EXPECT_EQ(WorldFile::default_path(), fs::path(appdata) / "Glimmet" / "world.json");
}

}  // namespace
}  // namespace glimmet
