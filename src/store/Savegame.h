// The savegame table's rows, the file names of a slot, and the two header
// fields of a savegame file that the program reads and writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Records.h"

namespace kb {

namespace fs = std::filesystem;

// Header layout of a savegame file. Do not change: written by the game.
inline constexpr std::size_t kLevelNameMax = 75; // bytes 0..74
inline constexpr std::size_t kSaveCounterOffset = 75;
inline constexpr std::size_t kHeaderSize = 77; // through the counter

std::string SavegameFileName(int n);
std::string NoteFileName(int n);
std::string ShotFileName(int n);

// A text read from a savegame or typed by the player (a level name) made fit
// to be one file name inside a folder: path separators, the characters that
// Windows refuses in names (":*?\"<>|" and control bytes) become '_', and
// trailing dots and blanks are dropped, so "..", "a/../b" or "C:x" never
// lead outside the folder. A name that would be empty, or that Windows
// keeps for a device (CON, NUL, COM1 …), gets a leading '_'. Code-page text
// in, code-page text out.
std::string SafeFileName(const std::string& name);

struct SavegameHeader {
    std::string LevelName;
    std::int16_t SaveCounter = 0;
    bool Complete = false; // false: unreadable or shorter than the header
};

// Reads the level name and the save counter. A file that can't be opened
// gives an empty name and counter 0; a short file gives the name read so far
// and counter 0.
SavegameHeader ReadSavegameHeader(const fs::path& path);

// Parses header bytes already read (the first bytes of a savegame file).
SavegameHeader ParseSavegameHeader(std::string_view bytes);

enum class CounterWrite { Written, CannotOpen, TooShort, WriteFailed };

// Overwrites the two counter bytes in place; every other byte and the
// file's length stay as they are.
CounterWrite WriteSaveCounter(const fs::path& path, std::int16_t value);

// Note file text as the table keeps it: one final CR LF dropped, every CR LF
// inside turned into kNoteBreak LF.
std::string NoteFileText(const fs::path& path);
std::string NoteTextFromFileBytes(std::string bytes);

// The most of a note file that a scan reads for the table and the list; a
// longer file is left alone and only its start is shown.
inline constexpr std::size_t kNoteReadMax = 64 * 1024;
// The table's text of a note from the bytes read at its start, read up to
// kNoteReadMax + 1 bytes: more than kNoteReadMax means the file goes on, so
// it is cut there (cut set) and keeps its final CR LF.
std::string NoteTextFromFileStart(std::string bytes, bool& cut);

} // namespace kb
