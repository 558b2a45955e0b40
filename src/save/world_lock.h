#pragma once

#include "save/unique_fd.h"

#include <filesystem>

namespace glimmet {

// An advisory lock (flock) on a lock file, held for this object's life, so that
// two games never write one world. flock belongs to the open file, so a second
// lock in the same process is refused as well.
class WorldLock {
public:
    // Throws WorldInUse naming `world` when another holder has the lock.
    WorldLock(const std::filesystem::path& lock_file, const std::filesystem::path& world);

private:
    UniqueFd fd_;
};

}  // namespace glimmet
