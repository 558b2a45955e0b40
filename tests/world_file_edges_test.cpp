// What players do with their world files, and what the game must then keep:
// following its own advice, links, odd paths, modes, a save stopped midway.
#include "harness/hostile_worlds.h"
#include "harness/temp_dir.h"
#include "harness/tmpfs_mount.h"
#include "harness/world_file_checks.h"
#include "harness/world_samples.h"
#include "save/world_file.h"
#include "save/world_saver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glimmet::testing {
namespace {

namespace fs = std::filesystem;

// The command that follows `lead` in the line, up to ". " or the end.
std::string command_after(const std::string& line, const std::string& lead) {
    const std::size_t start = line.find(lead);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t from = start + lead.size();
    const std::size_t end = line.find(". ", from);
    return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

int run_in_bash(const std::string& command) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/bash", "bash", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The refusal's two pieces of advice, pasted into a shell as they are, for plain
// names and names a shell or a line could trip on: both the refused world and its
// backup are still there afterwards, whatever the player then plays.
TEST(WorldFileAdvice, EverySuggestedCommandWorksAndLosesNothing) {
    for (const std::string name : {"world.json", "my meadow's.json", "new\nline.json", "tab\there.json"}) {
        for (const bool go_back : {true, false}) {
            TempDir dir;
            const fs::path file = dir.path() / name;
            const fs::path backup = file.string() + ".bak";
            write_text(backup, format_world(numbered(5)));
            write_text(file.string() + ".refused", "an earlier refused file");
            const std::string damaged = format_world(numbered(6)).substr(0, 40);
            write_text(file, damaged);
            const std::string line = refusal(file);
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            const std::string command = go_back ? command_after(line, "To go back to the backup: ")
                                                : command_after(line, "move the file away: ");
            ASSERT_FALSE(command.empty()) << line;
            ASSERT_EQ(run_in_bash(command), 0) << command;
            EXPECT_EQ(file_text(file.string() + ".refused"), "an earlier refused file") << command;
            EXPECT_EQ(file_text(file.string() + ".refused-2"), damaged) << command;
            std::vector<std::string> notes;
            {
                WorldFile world(file);
                EXPECT_EQ(world.load(sample_rules()), go_back ? std::optional(numbered(5)) : std::nullopt) << command;
                for (const double x : {7.0, 8.0, 9.0}) {
                    for (std::string& note : world.save(numbered(x))) {
                        notes.push_back(std::move(note));
                    }
                }
            }
            EXPECT_EQ(parse_world(file_text(file), sample_rules()), numbered(9));
            EXPECT_EQ(parse_world(file_text(backup), sample_rules()), numbered(8));
            // The backup of the world before the damage: renewed from it, or kept aside.
            bool old_backup_kept = go_back;
            for (const std::string& each : names_in(dir.path())) {
                if (each.starts_with(backup.filename().string() + ".2")) {
                    old_backup_kept = file_text(dir.path() / each) == format_world(numbered(5));
                    ASSERT_EQ(notes.size(), 1U);
                    EXPECT_NE(notes[0].find("was of another world than this one, so it is kept as "), std::string::npos)
                        << notes[0];
                    EXPECT_EQ(notes[0].find('\n'), std::string::npos);
                }
            }
            EXPECT_TRUE(old_backup_kept) << command << " " << ::testing::PrintToString(names_in(dir.path()));
            EXPECT_EQ(notes.empty(), go_back);
        }
    }
}

TEST(WorldFileAdvice, AHostileFileIsRefusedInOneLineAndLeftAsItWas) {
    for (const HostileWorld& bad : hostile_worlds()) {
        TempDir dir;
        const fs::path file = dir.path() / "world.json";
        write_text(file, bad.text);
        const std::string line = refusal(file);
        EXPECT_EQ(line.find("the world '" + file.string() + "' is refused: " + bad.message + "; it is left as it was."),
                  0U)
            << bad.name << ": " << line.substr(0, 300);
        EXPECT_EQ(file_text(file), bad.text) << bad.name;
    }
}

// The cap is 16 MiB exactly: a file of that size is read, one byte more is not.
TEST(WorldFileAdvice, ReadsAFileOfExactly16MiB) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    const std::string good = format_world(small_world());
    write_text(file, good + std::string(world_limits::max_file_bytes - good.size(), '\n'));
    EXPECT_EQ(WorldFile(file).load(sample_rules()), small_world());
    write_text(file, good + std::string(world_limits::max_file_bytes - good.size() + 1, '\n'));
    EXPECT_EQ(refusal(file).find("the world '" + file.string() + "' is refused: the file is over 16 MiB"), 0U);
}

// A save stopped between its renames: the new world is in place, the old one is
// under the backup's temporary name. That is the backup now.
TEST(WorldFileMidSave, PutsAWholeBackupTemporaryInPlace) {
    const struct {
        const char* name;
        bool new_world_in_place;
        bool linked;
    } cases[] = {
        {"after the first rename", true, false},
        {"before the first rename, linked", false, true},
        {"before the first rename, copied", false, false},
    };
    for (const auto& stop : cases) {
        TempDir dir;
        const fs::path file = dir.path() / "world.json";
        const fs::path left = dir.path() / "world.json.bak.tmp";
        write_text(dir.path() / "world.json.bak", format_world(numbered(0)));
        write_text(file, format_world(numbered(stop.new_world_in_place ? 2 : 1)));
        if (stop.linked) {
            fs::create_hard_link(file, left);
        } else {
            write_text(left, format_world(numbered(1)));
        }
        WorldFile world(file);
        EXPECT_TRUE(world.load(sample_rules())) << stop.name;
        EXPECT_FALSE(fs::exists(left)) << stop.name;
        EXPECT_EQ(parse_world(file_text(dir.path() / "world.json.bak"), sample_rules()),
                  numbered(stop.new_world_in_place ? 1 : 0))
            << stop.name;
    }
}

// The link stays a link; the file it ends at is written, with its backup and lock
// beside it; and every path to the file shares its lock.
TEST(WorldFileLinks, SavesThroughALinkAndLocksTheRealFile) {
    TempDir dir;
    const fs::path real = dir.path() / "synced" / "world.json";
    fs::create_directories(real.parent_path());
    fs::create_directories(dir.path() / "elsewhere");
    write_text(real, format_world(numbered(1)));
    fs::create_symlink(real, dir.path() / "elsewhere" / "link.json");
    fs::create_symlink("world.json", dir.path() / "synced" / "beside.json");
    fs::create_directory_symlink(real.parent_path(), dir.path() / "folder-link");
    fs::create_symlink(dir.path() / "elsewhere" / "link.json", dir.path() / "chain.json");
    const fs::path paths[] = {dir.path() / "elsewhere" / "link.json", dir.path() / "synced" / "beside.json",
                              dir.path() / "folder-link" / "world.json", dir.path() / "chain.json",
                              dir.path() / "synced" / ".." / "synced" / "world.json"};
    double x = 1;
    for (const fs::path& path : paths) {
        WorldFile world(path);
        EXPECT_EQ(world.real_path(), real) << path;
        ASSERT_EQ(world.load(sample_rules()), numbered(x)) << path;
        for (const fs::path& other : paths) {
            EXPECT_THROW(WorldFile{other}, WorldInUse) << path << " then " << other;
        }
        EXPECT_THROW(WorldFile{real}, WorldInUse) << path;
        world.save(numbered(++x));
        EXPECT_EQ(parse_world(file_text(real), sample_rules()), numbered(x)) << path;
        EXPECT_EQ(parse_world(file_text(real.string() + ".bak"), sample_rules()), numbered(x - 1)) << path;
    }
    EXPECT_TRUE(fs::is_symlink(dir.path() / "elsewhere" / "link.json"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "synced" / "beside.json"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "chain.json"));
    EXPECT_EQ(names_in(dir.path() / "elsewhere"), (std::set<std::string>{"link.json"}));
    EXPECT_EQ(names_in(real.parent_path()),
              (std::set<std::string>{"beside.json", "world.json", "world.json.bak", "world.json.lock"}));
}

TEST(WorldFileModes, KeepsTheFilesPermissionBitsAndOwner) {
    for (const mode_t mode : {0600, 0640, 0644, 0660}) {
        TempDir dir;
        const fs::path file = dir.path() / "world.json";
        write_text(file, format_world(numbered(1)));
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        const passwd* const nobody = ::getpwnam("nobody");
        const bool give_away = ::geteuid() == 0 && nobody != nullptr;
        if (give_away) {
            ASSERT_EQ(::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        WorldFile world(file);
        ASSERT_TRUE(world.load(sample_rules()));
        world.save(numbered(2));
        world.save(numbered(3));
        struct stat about {};
        ASSERT_EQ(::stat(file.c_str(), &about), 0);
        EXPECT_EQ(about.st_mode & 07777, mode);
        if (give_away) {
            EXPECT_EQ(about.st_uid, nobody->pw_uid);
            EXPECT_EQ(about.st_gid, nobody->pw_gid);
        }
    }
}

// The new world is in place but the backup cannot be renewed: the world is saved
// and the line says so, and quitting says nothing of an unsaved world.
TEST(WorldFileTrueLines, ABackupNotRenewedIsToldAsSuchAndTheWorldCountsAsSaved) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    write_text(file, format_world(numbered(1)));
    fs::create_directories(dir.path() / "world.json.bak" / "in the way");  // rename onto it fails
    WorldFile world(file);
    ASSERT_TRUE(world.load(sample_rules()));
    std::ostringstream lines;
    {
        WorldSaver saver(world, lines);
        saver.offer(numbered(2));
        EXPECT_TRUE(saver.finish());
    }
    EXPECT_EQ(parse_world(file_text(file), sample_rules()), numbered(2));
    EXPECT_EQ(lines.str(), "glimmet: the world is saved to '" + file.string() +
                               "', but the backup could not be renewed: Is a directory; the backup '" + file.string() +
                               ".bak' holds an older world\n");
    EXPECT_FALSE(fs::exists(dir.path() / "world.json.bak.tmp"));
}

// In a folder the game cannot write, a lock file that is there but cannot be
// opened is an error, not a lock.
TEST(WorldFileLock, SaysWhyALockFileInAReadOnlyFolderCannotBeOpened) {
    TempDir dir;
    TmpfsMount mount(dir.path() / "mnt", "64k");
    if (!mount.mounted()) {
        GTEST_SKIP() << mount.why_not();
    }
    const fs::path file = dir.path() / "mnt" / "world.json";
    write_text(file, format_world(small_world()));
    fs::create_symlink("world.json.lock", file.string() + ".lock");  // a loop
    ASSERT_TRUE(mount.make_read_only());
    try {
        WorldFile world(file);
        ADD_FAILURE() << "opened without its lock";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot open the lock file '" + file.string() + ".lock': Too many levels of symbolic links");
    }
}

}  // namespace
}  // namespace glimmet::testing
