// The synthetic archive that the benchmarks share: 10001 savegames (625
// progressive sub-folders "Slot1"… of 16 under root/arc, one more in
// root/game), each with a note and every other one with a screen-shot.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kb {
struct Context;
}

inline constexpr int kFolders = 625;
inline constexpr int kPerFolder = 16;
inline constexpr int kRuns = 7;

// Makes the archive under root, replacing what was there.
void MakeArchive(const std::filesystem::path& root);
// An archive of the size players have, for start-ups: savegames in
// progressive sub-folders of 16 under root/arc (the last one partly full),
// each with a note and every other one, from the first on, with the
// screen-shot shot; an empty game folder root/game, so that a start-up
// neither imports nor asks.
void MakeStartUpArchive(const std::filesystem::path& root, int savegames, const std::string& shot);
// Points ctx's archive settings at it.
void UseSyntheticArchive(kb::Context& ctx, const std::filesystem::path& root);

// Median wall time of kRuns runs of work, in milliseconds.
double MedianMs(const std::function<void()>& work);

// One savegame as the floor scan saw it.
struct FloorRow {
    std::string level;
    int counter = 0;
    std::string note; // the note file's bytes
    bool shot = false; // the folder lists its screen-shot
};
// The single-thread floor of a scan: one listing of the main folder and of
// each archive folder and the game folder, each opened by name within the
// folder above it; a read of the 77 header bytes of every savegame and one
// read of every note, by name within the folder's open handle. No full path
// is built per file. Returns the savegames found (rows, when asked for).
std::size_t FloorScan(const std::filesystem::path& root, std::vector<FloorRow>* rows = nullptr);
