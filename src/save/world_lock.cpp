#include "save/world_lock.h"

#include "save/posix_io.h"
#include "save/quoted_path.h"
#include "save/world_errors.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>

namespace glimmet {

WorldLock::WorldLock(const std::filesystem::path& lock_file, const std::filesystem::path& world)
    // Opened for reading only: a file open for writing would keep its file system
    // from being remounted read-only.
    : fd_(::open(lock_file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
    if (!fd_.valid() && (errno == EROFS || errno == EACCES)) {
        // A folder this game cannot write: an existing lock file still locks.
        fd_.reset(::open(lock_file.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd_.valid() && errno == ENOENT) {
            return;  // nor can this game write the world, so it overwrites nobody's
        }
    }
    if (!fd_.valid()) {
        throw std::runtime_error("cannot open the lock file " + quoted(lock_file) + ": " + std::strerror(errno));
    }
    while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            throw WorldInUse("the world " + quoted(world) + " is already open in another game");
        }
        if (errno != EINTR) {
            throw std::runtime_error("cannot lock " + quoted(lock_file) + ": " + std::strerror(errno));
        }
    }
}

bool WorldLock::held_at(const std::filesystem::path& lock_file) const {
    return fd_.valid() && posix_io::same_file(fd_.get(), lock_file);
}

}  // namespace glimmet
