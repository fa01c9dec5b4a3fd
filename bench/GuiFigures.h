#pragma once

#include <filesystem>
#include <functional>

namespace kb {
struct Context;
}

// Median wall time of kRuns runs of work, in milliseconds.
double MedianMs(const std::function<void()>& work);

// Prints the main window's figures; ctx holds the scanned archive under
// root. Returns the program's exit code.
int GuiFigures(int argc, char** argv, kb::Context& ctx, const std::filesystem::path& root, double scanMs);
