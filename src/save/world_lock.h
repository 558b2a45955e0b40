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
    // In a folder this game cannot write and with no lock file there, it holds none.
    WorldLock(const std::filesystem::path& lock_file, const std::filesystem::path& world);

    [[nodiscard]] bool held() const { return fd_.valid(); }
    // Held, and still on the file at lock_file: one removed or made anew locks nobody out.
    [[nodiscard]] bool held_at(const std::filesystem::path& lock_file) const;

private:
    UniqueFd fd_;
};

}  // namespace glimmet
