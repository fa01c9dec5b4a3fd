// The program's command line as the start-up reads it.
#pragma once

#include <string>

namespace kb::qt {

// The arguments after the program's name joined by blanks: a path with
// blanks that reached the program unquoted arrives split into several
// arguments. Windows hands the arguments over wide, and they come as UTF-8,
// so that a path outside the code page still opens; elsewhere they are the
// path's bytes. Call it after the application object has taken Qt's own
// options out of argv. Defined in platform/{win32,posix}.
std::string CommandLineArgument(int argc, char** argv);

} // namespace kb::qt
