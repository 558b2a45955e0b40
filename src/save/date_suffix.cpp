/*
 * Turns a time into a dated file name suffix, or an empty string when its year falls outside 1 to
 * 9999.
 */
#include "save/date_suffix.h"

#include "save/posix_io.h"

#include <optional>

namespace glimmet {

std::string date_suffix(std::time_t when) {
    const std::optional<std::tm> read = posix_io::local_time(when);
    if (!read) {
        return {};
    }
    const std::tm& local = *read;
    // tm_year counts from 1900, so 126 gives 2026; adding in long long keeps a huge tm_year from
    // overflowing.
    const long long year = 1900LL + local.tm_year;
    if (year < 1 || year > 9999) {
        return {};
    }
    char date[32];
    return std::strftime(date, sizeof date, ".%Y-%m-%d-%H%M%S", &local) > 0 ? std::string(date) : std::string();
}

}  // namespace glimmet
