// What a program run from a terminal needs of the system: its own file,
// its arguments as UTF-8, and standard output and error that carry UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kb {

namespace fs = std::filesystem;

// The running program's own file; empty when the system can't tell.
fs::path RunningProgramFile();

// The arguments after the program's name, as UTF-8: on Windows read wide
// from the system, so a path outside the code page arrives whole; elsewhere
// the arguments' own bytes.
std::vector<std::string> ProgramArgumentsUtf8(int argc, char** argv);

// Makes standard output and error take UTF-8 bytes as they are: on Windows
// the console shows them as UTF-8 and nothing turns line ends around.
void PrepareUtf8Output();

} // namespace kb
