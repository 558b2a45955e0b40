#include "save/date_suffix.h"

namespace glimmet {

std::string date_suffix(std::time_t when) {
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr) {
        return {};
    }
    const long long year = 1900LL + local.tm_year;
    if (year < 1 || year > 9999) {
        return {};
    }
    char date[32];
    return std::strftime(date, sizeof date, ".%Y-%m-%d-%H%M%S", &local) > 0 ? std::string(date) : std::string();
}

}  // namespace glimmet
