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
// The game keeps the counter as 32 bits; the program reads and writes its
// low 16 bits, and reads the two bytes above them only to show the whole.
inline constexpr std::size_t kCounterFieldEnd = 79;

std::string SavegameFileName(int n);
std::string NoteFileName(int n);
std::string ShotFileName(int n);

// The name a screen-shot gets outside the archive (the capture's Save as, the
// copy of all screen-shots): the level name, "_", the counter and ".jpg",
// made a safe file name (SafeFileName). Code-page text in and out.
std::string SafeShotFileName(const std::string& levelName, std::int16_t counter);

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

// How a file looks against the game's own rules. The game keeps a checksum:
// the bytes from kChecksumStart up to kChecksumEnd (or the end of a shorter
// file) add up to 0 modulo 256; a slot whose sum fails is shown by the game
// as an empty slot. Its level name is a NUL-terminated text in the first 75
// bytes with only zero bytes after the NUL; another game of the series, or
// a later engine, lays its files out otherwise.
inline constexpr std::size_t kChecksumStart = 0x57;
inline constexpr std::size_t kChecksumEnd = 0x8000; // exclusive

// SavegameCheck (base/Records.h) names the outcomes.

// The sum of the summed range modulo 256: 0 when the checksum holds.
unsigned SavegameChecksum(std::string_view bytes);

// Judges the first bytes of a savegame file: pass at least
// min(file size, kChecksumEnd) bytes, or the whole file.
SavegameCheck CheckSavegameBytes(std::string_view bytes);

// Reads what CheckSavegameBytes needs and judges it.
SavegameCheck CheckSavegame(const fs::path& path);

enum class CounterWrite { Written, CannotOpen, TooShort, WriteFailed };

// Overwrites the two counter bytes in place; every other byte and the
// file's length stay as they are. wholeField: the two bytes above them are
// set to zero as well, so that the game's 32-bit counter reads value (the
// file must then reach kCounterFieldEnd). The counter lies before the
// summed range: a valid savegame stays valid.
CounterWrite WriteSaveCounter(const fs::path& path, std::int16_t value, bool wholeField = false);

// The counter as the game reads it: 32 bits, little-endian. nullopt for a
// file that can't be read or ends before kCounterFieldEnd.
std::optional<std::int32_t> ReadSaveCounter32(const fs::path& path);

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
