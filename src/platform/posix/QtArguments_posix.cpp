#include "platform/qt/QtArguments.h"

namespace kb::qt {

std::string CommandLineArgument(int argc, char** argv)
{
    std::string argument;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            argument += ' ';
        argument += argv[i];
    }
    return argument;
}

} // namespace kb::qt
