/*
 * Joins what failed and the reason as "what: reason"; a null or empty reason is left out.
 */
#include "platform/sdl_handles.h"

namespace glimmet {

void fail(const std::string& what, const char* reason) {
    std::string message = what;
    if (reason != nullptr && *reason != '\0') {
        message += ": ";
        message += reason;
    }
    throw StartupError(message);
}

}  // namespace glimmet
