#include <cstdio>

#include "GuiFigures.h"

int GuiFigures(int, char**, kb::Context&, const std::filesystem::path&, double)
{
    std::printf("(the desktop program is not built: no window figures)\n");
    return 0;
}
