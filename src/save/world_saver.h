#pragma once

#include "save/world_file.h"
#include "world_format/world_record.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace glimmet {

// Writes worlds on a thread of its own, so that formatting, writing and fsync
// never hold up a frame. One write at a time; a world offered while another waits
// replaces it. The first failed write prints one warning line; later failures in
// a row print nothing more, and the next offer tries again, as does quitting: a
// folder made writable again meanwhile still gets the world. A note about a saved
// world is printed when it differs from the last one.
class WorldSaver {
public:
    // Throws SaveFailed (or any std::exception) when the world cannot be written;
    // gives the lines to print about a world that was written all the same.
    using Writer = std::function<std::vector<std::string>(const WorldRecord&)>;

    WorldSaver(WorldFile& file, std::ostream& warnings);
    WorldSaver(Writer write, std::ostream& warnings);
    ~WorldSaver();  // finishes like finish()
    WorldSaver(const WorldSaver&) = delete;
    WorldSaver& operator=(const WorldSaver&) = delete;
    WorldSaver(WorldSaver&&) = delete;
    WorldSaver& operator=(WorldSaver&&) = delete;

    // Never waits for I/O. Ignored after finish().
    void offer(WorldRecord world);

    // Waits for the last write. True when the newest world offered is on disk;
    // on false it has printed one line saying the world could not be saved.
    bool finish();

private:
    void run();

    Writer write_;
    std::ostream& warnings_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<WorldRecord> waiting_;
    std::optional<WorldRecord> unsaved_;  // the newest world offered, while its write failed
    bool stopping_ = false;
    bool newest_on_disk_ = true;
    std::string last_failure_;
    std::optional<bool> finished_;  // finish()'s answer, once given
    std::thread worker_;            // last: starts once everything above is set
};

}  // namespace glimmet
