// The files of one folder that belong to slots 0 … max: savegame.N, noteN.txt
// and shotN.jpg, found with one listing of the folder and without regard to
// letter case.
#pragma once

#include <array>
#include <cstdint>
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

// The slot files of one listing in an array over slot numbers 0 … max, made
// without a node per slot. It keeps the listing and points into it: a slot's
// files are the positions of their entries. The array ends at the highest
// slot number that has a file, so a huge max costs nothing until a file
// with a high number is there; a negative max gives no slots.
class SlotFileTable {
public:
    SlotFileTable(std::vector<DirEntry> entries, int max);

    // One past the highest slot number with a file; slots at and beyond are
    // empty.
    int End() const { return static_cast<int>(slots_.size()); }
    // Names as stored on disk; empty when the slot has no such file.
    const std::string& Savegame(int n) const { return Name(n, 0); }
    const std::string& Note(int n) const { return Name(n, 1); }
    const std::string& Shot(int n) const { return Name(n, 2); }
    bool Any(int n) const;
    // Hands a name over to the caller, leaving it empty here.
    std::string TakeSavegame(int n) { return Take(n, 0); }
    std::string TakeNote(int n) { return Take(n, 1); }
    std::string TakeShot(int n) { return Take(n, 2); }

private:
    static constexpr std::int32_t kNone = -1;
    std::vector<DirEntry> entries_;
    std::vector<std::array<std::int32_t, 3>> slots_; // entry positions of savegame, note, shot
    const std::string& Name(int n, int kind) const;
    std::string Take(int n, int kind);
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
