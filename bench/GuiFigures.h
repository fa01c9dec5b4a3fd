// The window halves of the scan benchmark: start-ups run offscreen in child
// processes of the benchmark, each printing one line once its list is
// painted: "painted <rows> <peak RSS in KiB>".
#pragma once

#include <filesystem>

// False where the desktop program is not built.
bool HaveGui();
// The program itself: preferences, the archive file, the scan, the main
// window with its list, painted.
int RunProgramChild(int argc, char** argv, const std::filesystem::path& programFile,
                    const std::filesystem::path& archiveFile);
// A bare Qt program: the floor scan of the archive under root, a plain list
// widget filled with a line per savegame, shown and painted.
int RunBareChild(int argc, char** argv, const std::filesystem::path& root);
// The peak resident set of this process so far, in KiB.
long PeakRssKiB();
