#include "platform/LocalTime.h"

namespace kb {

std::tm LocalTime(std::time_t when)
{
    std::tm parts{};
    localtime_s(&parts, &when);
    return parts;
}

} // namespace kb
