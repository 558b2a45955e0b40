/*
 * Writes worlds on a thread of its own, so that offering one does not wait for the write. offer
 * leaves the world in a single slot, run takes it from there and writes it, and finish stops the
 * thread, joins it and tells whether the newest world reached the disk. The mutex guards the slot
 * and the outcome they share.
 */
#include "save/world_saver.h"

#include <exception>
#include <utility>

namespace glimmet {

WorldSaver::WorldSaver(WorldFile& file, std::ostream& warnings)
    : WorldSaver([&file](const WorldRecord& world) { return file.save(world); }, warnings) {}

WorldSaver::WorldSaver(Writer write, std::ostream& warnings)
    : write_(std::move(write)), warnings_(warnings), worker_([this] { run(); }) {}

WorldSaver::~WorldSaver() { finish(); }

void WorldSaver::offer(WorldRecord world) {
    std::optional<WorldRecord> replaced;  // let go outside the lock
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        // A world still waiting is replaced, not queued: of three offered during one write, only
        // the third is written next.
        replaced.swap(waiting_);
        waiting_ = std::move(world);
        newest_on_disk_ = false;
    }
    changed_.notify_one();
}

void WorldSaver::run() {
    bool warned = false;
    bool retried = false;
    std::vector<std::string> last_notes;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_.has_value() || stopping_; });
        // The wait ended with nothing waiting, so the saver is stopping; a waiting world is
        // written even then.
        if (!waiting_) {
            if (!unsaved_ || retried) {
                return;
            }
            // Quitting with the newest world unwritten: it gets one more try.
            retried = true;
            waiting_.swap(unsaved_);
        }
        WorldRecord world = std::move(*waiting_);
        waiting_.reset();
        // Unlocked for the write, so that offer can go on meanwhile.
        lock.unlock();
        std::optional<std::string> failure;
        std::vector<std::string> notes;
        try {
            notes = write_(world);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        // Only the first failure in a row is told: fail, fail, success, fail warns twice.
        const bool warn = failure && !warned;
        warned = failure.has_value();
        if (warn) {
            warnings_ << "glimmet: " << *failure
                      << " (playing on; the file keeps the last world saved, and the next change tries again)"
                      << std::endl;
        }
        if (!failure && notes != last_notes) {
            for (const std::string& note : notes) {
                warnings_ << "glimmet: " << note << std::endl;
            }
        }
        if (!failure) {
            last_notes = std::move(notes);
        }
        lock.lock();
        if (failure) {
            last_failure_ = *failure;
        }
        // With a newer world waiting, this result no longer says anything about the newest one.
        if (!waiting_) {
            newest_on_disk_ = !failure;
            if (failure) {
                unsaved_ = std::move(world);
            } else {
                unsaved_.reset();
            }
        }
    }
}

bool WorldSaver::finish() {
    {
        const std::lock_guard lock(mutex_);
        // The destructor calls this again after an explicit finish, and a thread can be joined
        // only once.
        if (finished_) {
            return *finished_;
        }
        stopping_ = true;
    }
    changed_.notify_one();
    worker_.join();
    const std::lock_guard lock(mutex_);
    finished_ = newest_on_disk_;
    if (!newest_on_disk_) {
        warnings_ << "glimmet: quitting with the world unsaved: " << last_failure_ << std::endl;
    }
    return newest_on_disk_;
}

}  // namespace glimmet
