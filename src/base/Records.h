// The records that the program's state holds: the savegame table's rows,
// the archive's settings and the program-wide preferences. Reading and
// writing them (headers, the archive file, the preferences file) belongs to
// the store and the frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CodePage.h"

namespace kb {

namespace fs = std::filesystem;

// Rows 0 to 10000: the table never grows beyond this.
inline constexpr int kTableCapacity = 10001;

// The byte that, starting a character and followed by a line feed, marks a
// line break inside a note kept on one line. Anywhere else it is a character
// of the code page (a letter on 1250 and 1251, a trail byte on 932) or part
// of one, and stays so.
inline constexpr char kNoteBreak = static_cast<char>(141);

// Whether a character that starts at text[i] is a marked line break.
inline bool IsMarkedBreak(const std::string& text, std::size_t i)
{
    return text[i] == kNoteBreak && i + 1 < text.size() && text[i + 1] == '\n';
}

// A note's text with each marked line break (kNoteBreak and line feed) as
// carriage return and line feed, every other byte as it is.
inline std::string NoteWithCRLF(std::string note)
{
    for (std::size_t i = 0; i < note.size(); i += CharacterLength(note, i))
        if (IsMarkedBreak(note, i))
            note[i] = '\r';
    return note;
}

// How a savegame file looks against the game's own rules (store/Savegame.h
// judges it).
enum class SavegameCheck : std::uint8_t {
    Valid,
    BadChecksum, // laid out like this game's, but the game will show the slot as empty
    OtherLayout, // not a savegame of this game (another game's, or no savegame at all)
    Unreadable, // could not be opened or read
};

struct SavegameEntry {
    std::string LevelName; // code-page text
    std::int16_t SaveCounter = 0;
    std::int16_t FolderIndex = 0; // 0: in the slot folder; k: k-th archive folder
    std::int16_t SlotNumber = 0;
    // Set when the note file is longer than a scan reads (kNoteReadMax): the
    // table then holds only its start, and whoever writes the note back must
    // read the whole file first.
    bool NoteCut = false;
    // The scan found the row's note and screen-shot files.
    bool NoteListed = false;
    bool ShotListed = false;
    // The savegame judged against the game's rules on first need
    // (RowCheck in store/List.h); empty until then. A scan clears it.
    std::optional<SavegameCheck> Check;
    std::string NoteText; // code-page text, CR LF stored as kNoteBreak LF
    // The names of the row's three files inside its folder (narrow form), as
    // found on disk; a note or screen-shot that is not there has its standard
    // name. The full paths are built on use: SavegamePath(ctx, row) and its
    // siblings in base/Context.h. Short names stay inside the string itself.
    std::string SavegameName;
    std::string NoteName;
    std::string ShotName;
};

// The savegame table: kTableCapacity rows, every one blank until it is
// first written. Its room is taken once, so a row never moves while the
// table lives, but a row's memory is only touched when the row is written:
// a small archive doesn't pay for the whole table.
class SavegameRows {
public:
    SavegameRows() { rows_.reserve(kTableCapacity); }

    SavegameEntry& operator[](std::size_t i)
    {
        if (i >= rows_.size()) {
            if (i >= kTableCapacity)
                throw std::out_of_range("savegame table row");
            rows_.resize(i + 1);
        }
        return rows_[i];
    }
    const SavegameEntry& operator[](std::size_t i) const
    {
        if (i < rows_.size())
            return rows_[i];
        if (i >= kTableCapacity)
            throw std::out_of_range("savegame table row");
        static const SavegameEntry blank;
        return blank;
    }
    static constexpr std::size_t size() { return kTableCapacity; }

private:
    std::vector<SavegameEntry> rows_;
};

struct ArchiveProperties {
    std::string SubfolderBaseName; // code-page text
    fs::path MainFolder;
    fs::path GameFolder;
    fs::path GameExePath;
    std::int16_t MaxSavegameNumber = 15;
    std::int32_t SavegameCount = 0;
};

// Stored flag values. Do not change: preferences file format.
inline constexpr std::int16_t kFlagOn = -1;
inline constexpr std::int16_t kFlagOff = 0;
inline std::int16_t Flag(bool on) { return on ? kFlagOn : kFlagOff; }
inline bool IsOn(std::int16_t flag) { return flag != kFlagOff; }

struct Preferences {
    fs::path ArchiveFilePath;
    std::int16_t Reserved = 0; // carried from the file read to the file written
    fs::path ShotFolder;
    std::int16_t FindInNotes = kFlagOn;
    std::int16_t FindInLevelName = kFlagOn;
    std::int16_t AllSubfolders = kFlagOff;
    std::int16_t SoundEnabled = kFlagOff;
    std::int16_t CaptureEnabled = kFlagOn;
    // Kept after the original record (see PreferencesToBytes); a file
    // without them reads them as off.
    std::int16_t DeleteToTrash = kFlagOff; // Delete moves the files to the system's trash
    std::int16_t ImportAtGameExit = kFlagOff; // offer the import when the game window closes
    std::int16_t ImportAtGameExitUnasked = kFlagOff; // run that import without asking
    // Bytes after the fields this version knows, as a later version wrote
    // them: carried from the file read to the file written.
    std::string Tail;
};

// A savegame that a play copied into a slot of the game folder, known by its
// size and a digest of its bytes.
struct PlayedSlotFile {
    std::int16_t SlotNumber = 0;
    std::uintmax_t Size = 0;
    std::uint64_t Digest = 0;
};

} // namespace kb
