// The files of one folder that belong to slots 0 … max: savegame.N, noteN.txt
// and shotN.jpg, found with one listing of the folder and without regard to
// letter case.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileHelpers.h"

namespace kb {

namespace fs = std::filesystem;

struct SlotFiles {
    std::string savegame; // names as stored on disk; empty when absent
    std::string note;
    std::string shot;
};

// Slot number → its files, ascending; only slots 0 … max that have at least
// one of the three files. Only ordinary files count.
std::map<int, SlotFiles> ListSlotFiles(const fs::path& folder, int max);
// The same, or nullopt when the folder can't be listed whole: what deletes
// or moves files works from this one.
std::optional<std::map<int, SlotFiles>> ListSlotFilesChecked(const fs::path& folder, int max);
// The same from a listing already made.
std::map<int, SlotFiles> SlotFilesOf(const std::vector<DirEntry>& entries, int max);

} // namespace kb
