#include "platform/core/local_date.h"

#include <ctime>

namespace platform {

bool LocalDateExists(int yyyymmdd) {
    std::tm noon{};
    noon.tm_year = yyyymmdd / 10000 - 1900;
    noon.tm_mon = yyyymmdd / 100 % 100 - 1;
    noon.tm_mday = yyyymmdd % 100;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    // mktime moves a time the clock never showed to one it did: a daylight-saving step keeps
    // noon within its day, a day skipped whole turns into another date.
    if (std::mktime(&noon) == static_cast<std::time_t>(-1)) return true;  // beyond the clock
    return (noon.tm_year + 1900) * 10000 + (noon.tm_mon + 1) * 100 + noon.tm_mday == yyyymmdd;
}

}  // namespace platform
