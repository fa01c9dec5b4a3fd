#pragma once

#include <filesystem>
#include <functional>

namespace kb {
struct Context;
}

// Prints the main window's figures; ctx holds the scanned archive under
// root. Returns the program's exit code.
int GuiFigures(int argc, char** argv, kb::Context& ctx, const std::filesystem::path& root, double scanMs);
