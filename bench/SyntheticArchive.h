// The synthetic archive that the benchmarks share: 10001 savegames (625
// progressive sub-folders "Slot1"… of 16 under root/arc, one more in
// root/game), each with a note and every other one with a screen-shot.
#pragma once

#include <filesystem>
#include <functional>

namespace kb {
struct Context;
}

inline constexpr int kFolders = 625;
inline constexpr int kPerFolder = 16;
inline constexpr int kRuns = 7;

// Makes the archive under root, replacing what was there.
void MakeArchive(const std::filesystem::path& root);
// Points ctx's archive settings at it.
void UseSyntheticArchive(kb::Context& ctx, const std::filesystem::path& root);

// Median wall time of kRuns runs of work, in milliseconds.
double MedianMs(const std::function<void()>& work);
