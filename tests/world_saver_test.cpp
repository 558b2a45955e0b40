/*
 * Checks how a WorldSaver turns offered worlds into writes, warnings and a final answer, while the
 * writes run apart from the thread that offers them. Most tests give the saver a HeldWriter, steer
 * it to stall, fail or return notes, and offer worlds told apart by their x. Waiting for a write
 * to be counted before the next offer keeps that world from being replaced unwritten. Warnings are
 * read once finish() has returned or the saver is gone. The last two tests write real files, one
 * of them on a mount turned read-only.
 */
#include "save/world_saver.h"
#include "harness/temp_dir.h"
#include "harness/tmpfs_mount.h"
#include "harness/world_file_checks.h"
#include "harness/world_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace glimmet::testing {
namespace {

namespace fs = std::filesystem;

// Ends every entry with a newline, the last one too, so {"a", "b"} gives "a\nb\n" and an empty
// list gives "".
std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const std::string& line : each) {
        text += line + "\n";
    }
    return text;
}

// A writer the test can hold in the middle of a write, and that says how many
// writes it has seen.
class HeldWriter {
public:
    // Counts the write before it can stall or throw, so failed attempts appear in written() too.
    // Unless held, it keeps the mutex from the count to the return or throw, so a test woken by
    // wait_for_writes can call fail() or say() without changing the write just counted.
    std::vector<std::string> operator()(const WorldRecord& world) {
        std::unique_lock lock(mutex_);
        std::vector<std::string> notes = notes_;  // as they were when the write began
        written_.push_back(world.x);
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        // Read after the hold ends, unlike the notes: a fail() made during a held write decides
        // that write.
        if (failing_) {
            throw SaveFailed("could not save the world to /nowhere/world.json: Read-only file system");
        }
        return notes;
    }
    void say(std::vector<std::string> notes) {
        const std::lock_guard lock(mutex_);
        notes_ = std::move(notes);
    }
    void hold(bool held) {
        const std::lock_guard lock(mutex_);
        held_ = held;
        changed_.notify_all();
    }
    void fail(bool failing) {
        const std::lock_guard lock(mutex_);
        failing_ = failing;
    }
    // Returns once the write has been counted, which does not mean the saver has dealt with its
    // result yet.
    void wait_for_writes(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this, count] { return written_.size() >= count; });
    }
    std::vector<double> written() {
        const std::lock_guard lock(mutex_);
        return written_;
    }

private:
    std::mutex mutex_;
    // Shared by the held write and the waiting test, hence notify_all: waking just one could pick
    // the waiter whose condition is still false.
    std::condition_variable changed_;
    std::vector<double> written_;
    bool held_ = false;
    bool failing_ = false;
    std::vector<std::string> notes_;
};

// A saved world with something to tell: told once, and again only when it changes.
TEST(WorldSaver, TellsEachNoteOfASavedWorldOnceAndCountsTheWorldAsSaved) {
    // Declared before the saver, as is the stream, so that both outlive it: locals are destroyed
    // in reverse order.
    HeldWriter writer;
    std::ostringstream warnings;
    WorldSaver saver([&writer](const WorldRecord& world) { return writer(world); }, warnings);
    const std::vector<std::vector<std::string>> notes = {{"the backup was not renewed"},
                                                         {"the backup was not renewed"},
                                                         {},
                                                         {"a backup kept aside", "the backup was not renewed"},
                                                         {"a backup kept aside", "the backup was not renewed"}};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        writer.say(notes[i]);
        saver.offer(numbered(static_cast<int>(i)));
        writer.wait_for_writes(i + 1);
    }
    EXPECT_TRUE(saver.finish());
    // Write 0 tells its note, 1 repeats it silently, and 2 has none, which clears the memory. So 3
    // tells both of its notes, the old one included, and 4 is silent again.
    EXPECT_EQ(warnings.str(), lines({"glimmet: the backup was not renewed", "glimmet: a backup kept aside",
                                     "glimmet: the backup was not renewed"}));
}

TEST(WorldSaver, WritesTheNewestWorldOfThoseOfferedDuringAWrite) {
    HeldWriter writer;
    std::ostringstream warnings;
    WorldSaver saver([&writer](const WorldRecord& world) { return writer(world); }, warnings);
    writer.hold(true);
    saver.offer(numbered(1));
    writer.wait_for_writes(1);
    for (int n = 2; n <= 5; ++n) {
        saver.offer(numbered(n));  // returns while the write of 1 is held
    }
    // Must come before finish(): the write of 1 cannot end while held.
    writer.hold(false);
    EXPECT_TRUE(saver.finish());
    // Worlds 2 to 4 were each replaced by a newer one while 1 was being written, so just 5 was
    // left to write.
    EXPECT_EQ(writer.written(), (std::vector<double>{1, 5}));
    EXPECT_EQ(warnings.str(), "");
}

TEST(WorldSaver, WarnsOnceForFailuresInARowAndAgainAfterASave) {
    HeldWriter writer;
    std::ostringstream warnings;
    WorldSaver saver([&writer](const WorldRecord& world) { return writer(world); }, warnings);
    const std::string warning =
        "glimmet: could not save the world to /nowhere/world.json: Read-only file system (playing on; the file keeps "
        "the last world saved, and the next change tries again)";
    writer.fail(true);
    for (int n = 1; n <= 3; ++n) {
        saver.offer(numbered(n));
        // Without this wait, worlds could replace each other and there would be fewer than three
        // failures in a row.
        writer.wait_for_writes(n);
    }
    writer.fail(false);
    saver.offer(numbered(4));
    // World 4 must be written before failing is switched back on, or its save could fail and the
    // row of failures would never be broken.
    writer.wait_for_writes(4);
    writer.fail(true);
    saver.offer(numbered(5));
    EXPECT_FALSE(saver.finish());
    // The first warning stands for worlds 1 to 3, the second for 5 after the save of 4, and the
    // last line comes from finish().
    EXPECT_EQ(warnings.str(), lines({warning, warning,
                                     "glimmet: quitting with the world unsaved: could not save the world to "
                                     "/nowhere/world.json: Read-only file system"}));
    EXPECT_FALSE(saver.finish());  // answered once, said once
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3);
}

// The folder was full or read-only for a while and nothing changed since: quitting tries the world again.
TEST(WorldSaver, QuittingTriesAgainTheWorldWhoseSaveFailed) {
    HeldWriter writer;
    std::ostringstream warnings;
    WorldSaver saver([&writer](const WorldRecord& world) { return writer(world); }, warnings);
    writer.fail(true);
    saver.offer(numbered(1));
    writer.wait_for_writes(1);
    writer.fail(false);
    EXPECT_TRUE(saver.finish());
    // Both entries are world 1: the failed attempt, then the one made by finish().
    EXPECT_EQ(writer.written(), (std::vector<double>{1, 1}));
    EXPECT_EQ(warnings.str(), lines({"glimmet: could not save the world to /nowhere/world.json: Read-only file system "
                                     "(playing on; the file keeps the last world saved, and the next change tries "
                                     "again)"}));
}

// A save failed, then a later one succeeded: quitting writes nothing older over
// the world and says nothing of an unsaved one.
TEST(WorldSaver, AWorldSavedAfterAFailureCountsAsSaved) {
    HeldWriter writer;
    std::ostringstream warnings;
    WorldSaver saver([&writer](const WorldRecord& world) { return writer(world); }, warnings);
    writer.fail(true);
    saver.offer(numbered(1));
    writer.wait_for_writes(1);
    // Time for the failure to be noted before the next offer; without it the test only checks less.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    writer.fail(false);
    saver.offer(numbered(2));
    EXPECT_TRUE(saver.finish());
    EXPECT_EQ(writer.written(), (std::vector<double>{1, 2}));
    const std::string said = warnings.str();
    // The one line is the warning for world 1; a quitting message would make it two.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(WorldSaver, SavesTheLastWorldOfferedWhenItGoes) {
    TempDir dir;
    const fs::path file = dir.path() / "world.json";
    WorldFile world(file);
    std::ostringstream warnings;
    {
        // The inner scope destroys the saver without a call to finish(), so the file is read only
        // after the destructor has done its work. Worlds before 20 may be skipped, and the test
        // does not look for them.
        WorldSaver saver(world, warnings);
        for (int n = 1; n <= 20; ++n) {
            saver.offer(numbered(n));
        }
    }
    EXPECT_EQ(parse_world(file_text(file), sample_rules()), numbered(20));
    EXPECT_EQ(warnings.str(), "");
}

TEST(WorldSaver, PrintsOneWarningForSeveralFailedSavesToAReadOnlyFolder) {
    TempDir dir;
    TmpfsMount mount(dir.path() / "mnt", "256k");
    if (!mount.mounted()) {
        GTEST_SKIP() << mount.why_not();
    }
    const fs::path file = dir.path() / "mnt" / "world.json";
    WorldFile world(file);
    // Saved while the mount is still writable, to leave a file that the failed saves must not
    // alter.
    world.save(numbered(0));
    const std::string before = file_text(file);
    ASSERT_TRUE(mount.make_read_only());
    std::ostringstream warnings;
    HeldWriter attempts;
    WorldSaver saver(
        [&](const WorldRecord& record) {
            // Counts the attempt before the real save runs, so the wait below can return while
            // that save is still failing. The next offer then waits its turn, and all four worlds
            // are still tried.
            attempts(record);
            return world.save(record);
        },
        warnings);
    for (int n = 1; n <= 4; ++n) {
        saver.offer(numbered(n));
        attempts.wait_for_writes(n);
    }
    EXPECT_FALSE(saver.finish());
    const std::string reason = "could not save the world to '" + file.string() + "': Read-only file system";
    EXPECT_EQ(warnings.str(), lines({"glimmet: " + reason +
                                         " (playing on; the file keeps the last world saved, and the next change "
                                         "tries again)",
                                     "glimmet: quitting with the world unsaved: " + reason}));
    EXPECT_EQ(file_text(file), before);
}

}  // namespace
}  // namespace glimmet::testing
