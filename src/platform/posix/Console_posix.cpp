#include "platform/Console.h"

#include <system_error>

namespace kb {

fs::path RunningProgramFile()
{
    std::error_code ec;
    fs::path file = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : file;
}

std::vector<std::string> ProgramArgumentsUtf8(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

void PrepareUtf8Output() { }

} // namespace kb
