#include "save/world_lock.h"

#include "save/posix_io.h"
#include "save/quoted_path.h"
#include "save/world_errors.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace glimmet {

namespace {

std::string system_reason(DWORD code) { return std::system_category().message(static_cast<int>(code)); }

}  // namespace

// LockFileEx locks a byte range of the open file; the lock goes with the handle, so a
// second lock in the same process is refused as well, and Windows drops it when the
// game ends in any way.
WorldLock::WorldLock(const std::filesystem::path& lock_file, const std::filesystem::path& world)
    : fd_(::_wopen(lock_file.c_str(), _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE)) {
    if (!fd_.valid() && errno == EACCES) {
        // A folder this game cannot write: an existing lock file still locks.
        fd_.reset(::_wopen(lock_file.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
        if (!fd_.valid() && errno == ENOENT) {
            return;  // nor can this game write the world, so it overwrites nobody's
        }
    }
    if (!fd_.valid()) {
        throw std::runtime_error("cannot open the lock file " + quoted(lock_file) + ": " + std::strerror(errno));
    }
    // The C library hands out the descriptor's handle as an integer.
    auto* const handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd_.get()));  // NOLINT(performance-no-int-to-ptr)
    OVERLAPPED whole{};
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole) == 0) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_LOCK_VIOLATION || code == ERROR_SHARING_VIOLATION) {
            throw WorldInUse("the world " + quoted(world) + " is already open in another game");
        }
        throw std::runtime_error("cannot lock " + quoted(lock_file) + ": " + system_reason(code));
    }
}

bool WorldLock::held_at(const std::filesystem::path& lock_file) const {
    return fd_.valid() && posix_io::same_file(fd_.get(), lock_file);
}

}  // namespace glimmet
