/*
 * Runs WorldFile against real files in temporary folders and checks what is left on disk: the
 * world, its ".bak" backup and its ".lock" file. Constructing a WorldFile takes the lock, load()
 * reads the world or gives nothing when there is none, and save() replaces the file and may renew
 * the backup. The lock lasts as long as the object, so a test ends one WorldFile, by a scope or a
 * temporary, before it opens the same path again. Kills, a change of user and a process-wide limit
 * are kept to forked children. Disk faults come from a small tmpfs, and those tests skip where it
 * cannot be mounted.
 */
#include "save/world_file.h"
#include "harness/temp_dir.h"
#include "harness/tmpfs_mount.h"
#include "harness/world_file_checks.h"
#include "harness/world_samples.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glimmet::testing {
namespace {

namespace fs = std::filesystem;

// A path as messages show it.
std::string q(const fs::path& path) { return "'" + path.string() + "'"; }

// Takes the record by value, so the caller's world is unchanged. Worlds that differ in x alone let
// a test tell which save a file came from.
WorldRecord moved(WorldRecord world, double x) {
    world.x = x;
    return world;
}

// Opening and loading must not create the world file; the first save does. No backup is expected
// at the end, since no earlier world was there to keep, while the lock file stays behind after the
// world is closed.
TEST(WorldFile, MakesItsFolderAndWritesAMissingWorldAtTheFirstSave) {
    TempDir dir;
    const fs::path file = dir.path() / "deep" / "er" / "world.json";
    {
        WorldFile world(file);
        EXPECT_EQ(world.path(), file);
        EXPECT_EQ(world.load(sample_rules()), std::nullopt);
        EXPECT_FALSE(fs::exists(file));
        world.save(fullest_world());
    }
    EXPECT_EQ(WorldFile(file).load(sample_rules()), fullest_world());
    EXPECT_EQ(names_in(file.parent_path()), (std::set<std::string>{"world.json", "world.json.lock"}));
}

// The backup trails the world by one save. With x = 1 loaded, saving 2 leaves 1 in the backup, and
// saving 3 leaves 2 there without another load, because the object's own last write counts as
// known good.
TEST(WorldFile, KeepsTheWorldThatLoadedOrWasLastWrittenAsTheBackup) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    const fs::path backup = dir.path() / "world.json.bak";
    // The temporary dies at the end of this statement and frees the lock; held any longer, it
    // would make the open below throw WorldInUse.
    WorldFile(file).save(moved(small_world(), 1));
    const std::string first = file_text(file);
    WorldFile world(file);
    ASSERT_EQ(world.load(sample_rules()), moved(small_world(), 1));
    world.save(moved(small_world(), 2));
    EXPECT_EQ(file_text(backup), first);
    const std::string second = file_text(file);
    world.save(moved(small_world(), 3));
    EXPECT_EQ(file_text(backup), second);
    EXPECT_EQ(parse_world(file_text(file), sample_rules()), moved(small_world(), 3));
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"world.json", "world.json.bak", "world.json.lock"}));
}

// Here save() runs without a load(), so nothing has shown that the file on disk is a world. It is
// replaced, but must not push out a backup that may be the player's last good copy.
TEST(WorldFile, ReplacesAFileItNeverLoadedWithoutMakingItTheBackup) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    write_text(dir.path() / "world.json.bak", "the old backup");
    write_text(file, "not a world");
    WorldFile(file).save(small_world());
    EXPECT_EQ(file_text(dir.path() / "world.json.bak"), "the old backup");
}

// One damaged world file. The reason is the start of what must follow "is refused: " in the
// message, so it may leave off the end of a longer text.
struct BadFile {
    const char* name;
    std::string text;
    std::string reason;
};

// Each case damages one good world in one place. The line numbers in the reasons follow from how
// format_world lays out small_world, so a change to either means new numbers here.
std::vector<BadFile> bad_files() {
    const std::string good = format_world(small_world());
    // Replaces the first match in a fresh copy of the good text. The pattern must occur exactly as
    // format_world spaces it: if find() gives npos, replace() throws std::out_of_range and the
    // test fails instead of trying an undamaged file.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    return {
        {"empty", "", "the file is empty"},
        {"cut after the header", good.substr(0, good.find("\"player\"")), "line 4: the file ends in the middle"},
        {"cut in a tree", good.substr(0, good.find("\"3.png\"") + 3), "line 12: the file ends in the middle"},
        {"cut before the end", good.substr(0, good.size() - 3), "line 17: the file ends in the middle"},
        {"garbage", "\x89PNG\r\n\x1a\n", "line 1: not JSON"},
        {"health a text", with("\"health\":40", "\"health\":\"40\""),
         "line 12: tree 2: health must be an integer 1..100"},
        {"selection out of range", with("\"selected\": 0", "\"selected\": 10"),
         "line 5: the world: selected must be an integer 0..9"},
        {"newer version", with("\"version\": 1", "\"version\": 7"),
         "line 3: version 7 is newer than this game reads (1)"},
    };
}

// Checks the whole refusal: its reason, that it is one line, the advice at its end, and that
// content and modification time stay the same. The file must exist, as last_write_time throws on a
// missing one.
void expect_refused_and_untouched(const fs::path& file, const std::string& reason, bool backup_offered,
                                  const char* name) {
    const std::string before = fs::is_regular_file(file) ? file_text(file) : std::string();
    const auto changed = fs::exists(file) ? fs::last_write_time(file) : fs::file_time_type();
    const std::string message = refusal(file);
    EXPECT_EQ(message.find("the world " + q(file) + " is refused: " + reason), 0U) << name << ": " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << name;
    // The plain ".refused" name is right because no such file exists in these folders; where one
    // does, the advice names another. q() adds quotes without escaping, so this comparison suits
    // paths that hold no quote or line break themselves.
    const std::string away = "mv " + q(file) + " " + q(file.string() + ".refused");
    EXPECT_TRUE(message.ends_with("move the file away: " + away)) << name << ": " << message;
    const std::string back =
        "To go back to the backup: " + away + " && cp -p " + q(file.string() + ".bak") + " " + q(file) + ". ";
    // Compares presence with backup_offered, so the advice to go back is also an error when it
    // appears without a usable backup.
    EXPECT_EQ(message.find(back) != std::string::npos, backup_offered) << name << ": " << message;
    if (fs::is_regular_file(file)) {
        EXPECT_EQ(file_text(file), before) << name;
    }
    EXPECT_EQ(fs::last_write_time(file), changed) << name;
}

TEST(WorldFile, RefusesEachBadFileInOneLineAndLeavesItAsItWas) {
    for (const bool with_backup : {false, true}) {
        for (const BadFile& bad : bad_files()) {
            TempDir dir;
            const fs::path file = dir.path() / "world.json";
            if (with_backup) {
                write_text(dir.path() / "world.json.bak", format_world(small_world()));
            }
            write_text(file, bad.text);
            expect_refused_and_untouched(file, bad.reason, with_backup, bad.name);
            // A refusal must neither create a backup nor use up the one that is there.
            EXPECT_EQ(fs::exists(dir.path() / "world.json.bak"), with_backup) << bad.name;
        }
    }
}

TEST(WorldFile, RefusesAFileOver16MiBWithoutReadingIt) {
    TempDir dir;
    const fs::path big = dir.path() / "big.json";
    write_text(big, format_world(small_world()));
    // This makes 16777217 bytes, one over the cap. The file begins with a valid world and goes on
    // with zero bytes, so a message about its size, not about its JSON, shows which check came
    // first.
    fs::resize_file(big, 16 * 1024 * 1024 + 1);  // sparse: the size alone refuses it
    expect_refused_and_untouched(big, "the file is over 16 MiB", false, "over 16 MiB");
}

// Nothing is made for a path that names a folder: no lock inside it, no folder.
TEST(WorldFile, RefusesAPathThatIsAFolderBeforeMakingAnything) {
    TempDir dir;
    fs::create_directory(dir.path() / "world.json");
    fs::create_directory_symlink(dir.path() / "world.json", dir.path() / "linked");
    const std::string at = dir.path().string() + "/";
    // The example in the message is the path as typed with "world.json" added, not a tidied one:
    // "/." stays in it, and "/" gains no second slash. "meadows/" does not exist, so its trailing
    // slash alone makes it a folder.
    const struct {
        std::string path;
        std::string example;
    } cases[] = {
        {at + "world.json", at + "world.json/world.json"},
        {at + "linked", at + "linked/world.json"},
        {at + "meadows/", at + "meadows/world.json"},
        {at + "world.json/.", at + "world.json/./world.json"},
        {at + "world.json/..", at + "world.json/../world.json"},
        {"/", "/world.json"},
        {".", "./world.json"},
    };
    for (const auto& folder : cases) {
        try {
            WorldFile world(folder.path);
            ADD_FAILURE() << folder.path << " opened as a world";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "the world " + q(folder.path) +
                                                     " is a folder, not a file: give a file's path, such as " +
                                                     q(folder.example));
        }
        // Run after each case, so a "meadows" folder or a stray lock file is pinned on the path
        // that made it. "/.lock" is what adding ".lock" to the path "/" would give.
        EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"linked", "world.json"})) << folder.path;
        EXPECT_TRUE(fs::is_empty(dir.path() / "world.json")) << folder.path;
        EXPECT_FALSE(fs::exists("/.lock"));
    }
}

// A backup file exists here, but "{" does not parse, so the advice must leave it out: following it
// would swap one refused file for another.
TEST(WorldFile, DoesNotOfferABackupThatIsBadItself) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    write_text(dir.path() / "world.json.bak", "{");
    write_text(file, "[]");
    expect_refused_and_untouched(file, "line 1: this is not a Glimmet world", false, "bad backup");
}

TEST(WorldFile, KeepsTheWorldInTheUsersDataFolder) {
    // The values are copied into strings at once, because setenv may overwrite or free what getenv
    // pointed to. Afterwards these pointers are only compared with null, which tells a variable
    // that was unset from one that was empty.
    const char* const saved_data = std::getenv("XDG_DATA_HOME");
    const char* const saved_home = std::getenv("HOME");
    const std::string data = saved_data != nullptr ? saved_data : "";
    const std::string home = saved_home != nullptr ? saved_home : "";
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(WorldFile::default_path(), fs::path("/data/home/glimmet/world.json"));
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    // A relative XDG_DATA_HOME counts as unset, so the path falls back to HOME; otherwise the
    // world would move with the folder the game is started from.
    EXPECT_EQ(WorldFile::default_path(), fs::path("/home/player/.local/share/glimmet/world.json"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(WorldFile::default_path(), fs::path("/home/player/.local/share/glimmet/world.json"));
    saved_data != nullptr ? ::setenv("XDG_DATA_HOME", data.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    saved_home != nullptr ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

// Runs body in a child process and gives its exit status, or -1 when a signal ended it.
template <typename Body>
int in_child(Body body) {
    // The child leaves by _exit, so it runs no destructors or exit handlers on its copies of the
    // parent's objects. Failures that gtest records in the child never reach the parent, so the
    // body must report through its return value.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WorldFile, LetsOneGameAtATimeHoldAWorld) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    // Gives 0 when the world opened, 3 when it was refused with the expected message and 4 when
    // the message was another. A child ended by a signal gives -1, so it cannot pass for any of
    // these.
    const auto try_open = [](const fs::path& at) {
        try {
            WorldFile other(at);
            return 0;
        } catch (const WorldInUse& error) {
            return std::string(error.what()) == "the world " + q(at) + " is already open in another game" ? 3 : 4;
        }
    };
    {
        WorldFile held(file);
        EXPECT_EQ(in_child([&] { return try_open(file); }), 3);
        EXPECT_EQ(try_open(file), 3);  // a second open in the same game, too
        // The lock belongs to one world file, not to its folder: a neighbour opens while
        // world.json is held.
        EXPECT_EQ(in_child([&] { return try_open(dir.path() / "other.json"); }), 0);
    }
    EXPECT_EQ(in_child([&] { return try_open(file); }), 0);
}

// Where the old file cannot take a second name, its backup is a copy. Linux refuses
// a hard link to another user's file that one cannot write (protected_hardlinks),
// so a game running as "nobody" over root's world file takes that road.
TEST(WorldFile, CopiesTheOldWorldToTheBackupWhereItCannotLinkIt) {
    const passwd* const nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr || file_text("/proc/sys/fs/protected_hardlinks") != "1\n") {
        GTEST_SKIP() << "needs root, a user \"nobody\" and fs.protected_hardlinks = 1 to refuse a hard link";
    }
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    WorldFile(file).save(moved(small_world(), 1));
    const std::string old = file_text(file);
    ::chmod(file.c_str(), 0604);  // readable to nobody, but an odd mode the copy must keep
    // The child must create and rename files here as "nobody". Root's lock file is removed next,
    // so that the child makes its own.
    fs::permissions(dir.path(), fs::perms::all);
    fs::remove(dir.path() / "world.json.lock");
    EXPECT_EQ(in_child([&] {
                  // The group has to change first: once setuid has given up root, setgid would no
                  // longer be allowed.
                  if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
                      return 2;
                  }
                  WorldFile world(file);
                  world.load(sample_rules());
                  world.save(moved(small_world(), 2));
                  return 0;
              }),
              0);
    const fs::path backup = dir.path() / "world.json.bak";
    EXPECT_EQ(file_text(backup), old);
    struct stat about {};
    ASSERT_EQ(::stat(backup.c_str(), &about), 0);
    // A hard link would share the old file's inode and still show root as its owner, so this owner
    // proves that the copying road was taken.
    EXPECT_EQ(about.st_uid, nobody->pw_uid);  // written by the game, not linked
    EXPECT_EQ(about.st_mode & 07777, 0604U);
    EXPECT_EQ(parse_world(file_text(file), sample_rules()), moved(small_world(), 2));
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"world.json", "world.json.bak", "world.json.lock"}));
}

// The soak beside the kill at each step of a save (tests/e2e/save_faults.py):
// once one save has finished, every kill leaves a world that loads.
TEST(WorldFile, LeavesTheOldWorldOrTheNewWhenKilledAtAnyMoment) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    const WorldRecord worlds[] = {small_world(), fullest_world()};
    // This save comes before any kill, so each round starts with a whole world and a missing one
    // is a failure.
    WorldFile(file).save(worlds[0]);
    std::mt19937 random(21);
    std::uniform_int_distribution<int> wait_us(0, 20000);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            WorldFile world(file);
            world.load(sample_rules());
            // The loop has no end: the child leaves it by SIGKILL alone. Alternating two worlds of
            // different content makes a mixture of old and new show up as neither.
            for (int i = 0;; ++i) {
                world.save(worlds[i % 2]);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(wait_us(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The waitpid above must come first, since the child's lock is surely gone only once the
        // child has ended. The folder is listed after load(), so a temporary file from a broken
        // save must have been cleared by then.
        WorldFile world(file);
        const auto loaded = world.load(sample_rules());
        for (const std::string& name : names_in(dir.path())) {
            EXPECT_TRUE(name == "world.json" || name == "world.json.bak" || name == "world.json.lock") << name;
        }
        ASSERT_TRUE(loaded) << round;
        EXPECT_TRUE(*loaded == worlds[0] || *loaded == worlds[1]) << round;
        // An early kill can strike before the child's first save has made a backup, so a missing
        // one is accepted, but a half-written one is not.
        if (fs::exists(dir.path() / "world.json.bak")) {
            EXPECT_NO_THROW(parse_world(file_text(dir.path() / "world.json.bak"), sample_rules())) << round;
        }
    }
    EXPECT_TRUE(fs::exists(file));
}

// A world file with a backup on a small tmpfs, and what both hold.
struct MountedWorld {
    explicit MountedWorld(const std::string& size) : mount(dir.path() / "mnt", size) {}
    // Leaves x = 2 in the world and x = 1 in the backup, and remembers both texts. The WorldFile
    // ends with the function, so the tests can open the world themselves. Call it only once the
    // mount is known to have worked.
    void save_two() {
        WorldFile world(file);
        world.save(moved(small_world(), 1));
        world.save(moved(small_world(), 2));
        text = file_text(file);
        backup = file_text(file.string() + ".bak");
    }
    // Compares the names too, so a temporary file left by a failed save counts as a change.
    void expect_untouched() const {
        EXPECT_EQ(file_text(file), text);
        EXPECT_EQ(file_text(file.string() + ".bak"), backup);
        EXPECT_EQ(names_in(file.parent_path()),
                  (std::set<std::string>{"world.json", "world.json.bak", "world.json.lock"}));
    }
    // The order of these members matters: mount and file are both built from dir.path(), so dir
    // must come first. Destruction runs the other way, and the mount goes before the folder that
    // holds it.
    TempDir dir;
    TmpfsMount mount;
    fs::path file = dir.path() / "mnt" / "world.json";
    std::string text;
    std::string backup;
};

// Catches SaveFailed alone; another exception type escapes and fails the test. "(saved)" stands
// for success, so one comparison covers both outcomes.
std::string save_failure(WorldFile& world, const WorldRecord& record) {
    try {
        world.save(record);
    } catch (const SaveFailed& error) {
        return error.what();
    }
    return "(saved)";
}

TEST(WorldFile, LeavesTheOldWorldAndItsBackupWhenTheFolderIsReadOnly) {
    MountedWorld disk("256k");
    if (!disk.mount.mounted()) {
        GTEST_SKIP() << disk.mount.why_not();
    }
    disk.save_two();
    WorldFile world(disk.file);
    ASSERT_TRUE(world.load(sample_rules()));
    // The mount turns read-only after the open and the load, so the error can only come from the
    // save.
    ASSERT_TRUE(disk.mount.make_read_only());
    EXPECT_EQ(save_failure(world, small_world()),
              "could not save the world to " + q(disk.file) + ": Read-only file system");
    disk.expect_untouched();
}

TEST(WorldFile, OpensAndLoadsAWorldInAReadOnlyFolderWithoutALockFile) {
    MountedWorld disk("256k");
    if (!disk.mount.mounted()) {
        GTEST_SKIP() << disk.mount.why_not();
    }
    // Written directly and not through save_two, which would leave a lock file behind. Without
    // one, the read-only folder offers nothing to lock, and the world must still open and load;
    // just the save fails.
    write_text(disk.file, format_world(small_world()));
    ASSERT_TRUE(disk.mount.make_read_only());
    WorldFile world(disk.file);
    EXPECT_EQ(world.load(sample_rules()), small_world());
    EXPECT_NE(save_failure(world, small_world()), "(saved)");
    EXPECT_EQ(file_text(disk.file), format_world(small_world()));
}

TEST(WorldFile, LeavesTheOldWorldAndItsBackupWhenTheDiskIsFull) {
    // 64k has room for the two small worlds, but not for fullest_world beside them, so the save
    // runs out of space before it may replace anything.
    MountedWorld disk("64k");
    if (!disk.mount.mounted()) {
        GTEST_SKIP() << disk.mount.why_not();
    }
    disk.save_two();
    WorldFile world(disk.file);
    ASSERT_TRUE(world.load(sample_rules()));
    EXPECT_EQ(save_failure(world, fullest_world()),
              "could not save the world to " + q(disk.file) + ": No space left on device");
    disk.expect_untouched();
}

TEST(WorldFile, FailsToSaveOverAFileSizeLimitWithoutEndingTheGame) {
    MountedWorld disk("1m");
    if (!disk.mount.mounted()) {
        GTEST_SKIP() << disk.mount.why_not();
    }
    disk.save_two();
    const std::string expected = "could not save the world to " + q(disk.file) + ": File too large";
    EXPECT_EQ(in_child([&] {
                  // The limit is 4096 bytes for each file written, while the 1m mount has space to
                  // spare. Going over it raises SIGXFSZ, which by default ends the process and
                  // would show as -1; a 0 means the game lived on and reported the error. Setting
                  // it in the child keeps the test program itself unlimited.
                  const rlimit limit{4096, RLIM_INFINITY};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                  WorldFile world(disk.file);
                  world.load(sample_rules());
                  return save_failure(world, fullest_world()) == expected ? 0 : 1;
              }),
              0);
    disk.expect_untouched();
}

TEST(WorldFile, MakesTheFolderAgainWhenItIsRemovedDuringPlay) {
    TempDir dir;
    const fs::path file = dir.path() / "sub" / "world.json";
    WorldFile world(file);
    world.save(small_world());
    // This takes away the lock file along with the world. The next save must make the folder again
    // and also lock anew, which the second open at the end proves by being refused.
    fs::remove_all(file.parent_path());
    EXPECT_EQ(save_failure(world, fullest_world()), "(saved)");
    EXPECT_EQ(parse_world(file_text(file), sample_rules()), fullest_world());
    EXPECT_THROW(WorldFile{file}, WorldInUse) << "locked again";
}

TEST(WorldFile, SaysWhyItCannotMakeTheFolder) {
    TempDir dir;
    write_text(dir.path() / "plain", "a file");
    try {
        WorldFile world(dir.path() / "plain" / "world.json");
        ADD_FAILURE() << "made a folder inside a file";
    } catch (const std::runtime_error& error) {
        // Only the start is compared, as the reason after the colon comes from the failed call.
        EXPECT_EQ(
            std::string(error.what()).find("cannot make the folder " + q(dir.path() / "plain") + " for the world: "),
            0U)
            << error.what();
    }
}

}  // namespace
}  // namespace glimmet::testing
