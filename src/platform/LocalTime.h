// The local date and time of a moment, on every system.
#pragma once

#include <ctime>

namespace kb {

// The broken-down local time of when (thread-safe). Defined in posix/ and
// win32/.
std::tm LocalTime(std::time_t when);

} // namespace kb
