#include "platform/LocalTime.h"

namespace kb {

std::tm LocalTime(std::time_t when)
{
    std::tm parts{};
    localtime_r(&when, &parts);
    return parts;
}

} // namespace kb
