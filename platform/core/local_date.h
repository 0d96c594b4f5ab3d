#pragma once

namespace platform {

// Whether the local clock shows the date `yyyymmdd` (a year, month and day that exist) at all.
// A time zone that moved across the date line skipped a whole day (Pacific/Apia went from 29 to
// 31 December 2011), and days counted in a row must step over the day that never came.
bool LocalDateExists(int yyyymmdd);

}  // namespace platform
