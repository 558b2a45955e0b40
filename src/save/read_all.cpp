/*
 * Collects what is left to read from an open descriptor into one string, up to a limit set by the
 * caller.
 */
#include "save/posix_io.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>  // read(), which Windows' C library has as well

namespace glimmet::posix_io {

std::string read_all(int fd, std::size_t most) {
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail_with_errno();
        }
        if (got == 0) {
            return text;
        }
        // Checked before the append, so text does not grow past the limit. Exactly most bytes
        // still pass: with most at 10, reads of 6 and 4 are kept, and one further byte throws.
        if (text.size() + static_cast<std::size_t>(got) > most) {
            throw std::system_error(std::make_error_code(std::errc::file_too_large));
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace glimmet::posix_io
