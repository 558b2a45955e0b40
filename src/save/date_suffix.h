#pragma once

#include <ctime>
#include <string>

namespace glimmet {

// ".2026-05-04-183000" for a time in local time; "" for one that reads as no
// date (before year 1 or past 9999, or beyond localtime), so that a name made
// from it falls back to a plain counter.
std::string date_suffix(std::time_t when);

}  // namespace glimmet
