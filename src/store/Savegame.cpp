#include "store/Savegame.h"

#include "base/StringIds.h"
#include "base/Strings.h"

#include <string_view>

#include "platform/FileHelpers.h"
#include "platform/FileNames.h"

namespace kb {

std::string SavegameFileName(int n)
{
    return GetResString(kStrSavegamePrefix) + std::to_string(static_cast<std::uint16_t>(n));
}

std::string NoteFileName(int n)
{
    return GetResString(kStrNoteFileName, {std::to_string(static_cast<std::uint16_t>(n))});
}

std::string ShotFileName(int n)
{
    return GetResString(kStrShotFileName, {std::to_string(static_cast<std::uint16_t>(n))});
}

std::string SafeShotFileName(const std::string& levelName, std::int16_t counter)
{
    return SafeFileName(Trim(levelName) + "_" + std::to_string(counter) + GetResString(kStrShotExtension));
}

SavegameHeader ParseSavegameHeader(std::string_view bytes)
{
    SavegameHeader header;
    // The level name is one text field: leading spaces skipped; it ends at a
    // NUL (the game's end mark), CR or LF, or runs between double quotes.
    // Commas belong to the name ("Pharos, Temple of Isis"). It never reaches
    // into the counter bytes.
    const std::size_t limit = std::min(bytes.size(), kLevelNameMax);
    std::size_t i = 0;
    while (i < limit && bytes[i] == ' ')
        ++i;
    if (i < limit && bytes[i] == '"') {
        ++i;
        const std::size_t start = i;
        while (i < limit && bytes[i] != '"' && bytes[i] != '\0')
            ++i;
        header.LevelName = std::string(bytes.substr(start, i - start));
    } else {
        const std::size_t start = i;
        while (i < limit && bytes[i] != '\r' && bytes[i] != '\n' && bytes[i] != '\0')
            ++i;
        header.LevelName = std::string(bytes.substr(start, i - start));
    }
    // Control bytes never reach the list.
    for (char& c : header.LevelName)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    if (bytes.size() >= kHeaderSize) {
        const auto lo = static_cast<unsigned char>(bytes[kSaveCounterOffset]);
        const auto hi = static_cast<unsigned char>(bytes[kSaveCounterOffset + 1]);
        header.SaveCounter = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
        header.Complete = true;
    }
    return header;
}

SavegameHeader ReadSavegameHeader(const fs::path& path)
{
    const std::optional<std::string> bytes = ReadFileBytes(path, kHeaderSize);
    if (!bytes)
        return {};
    return ParseSavegameHeader(*bytes);
}

SavegameCheck CheckSavegameBytes(std::string_view bytes)
{
    // The game writes more than its header and the checksum range's start.
    if (bytes.size() <= kChecksumStart)
        return SavegameCheck::OtherLayout;
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first < 0x20 || first == 0x7F)
        return SavegameCheck::OtherLayout;
    const std::string_view field = bytes.substr(0, kLevelNameMax);
    const std::size_t nul = field.find('\0');
    if (nul == std::string_view::npos || field.find_first_not_of('\0', nul) != std::string_view::npos)
        return SavegameCheck::OtherLayout;
    return SavegameChecksum(bytes) == 0 ? SavegameCheck::Valid : SavegameCheck::BadChecksum;
}

unsigned SavegameChecksum(std::string_view bytes)
{
    unsigned sum = 0;
    const std::size_t end = std::min(bytes.size(), kChecksumEnd);
    for (std::size_t i = kChecksumStart; i < end; ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    return sum & 0xFF;
}

SavegameCheck CheckSavegame(const fs::path& path)
{
    const std::optional<std::string> bytes = ReadFileBytes(path, kChecksumEnd);
    if (!bytes)
        return SavegameCheck::Unreadable;
    return CheckSavegameBytes(*bytes);
}

CounterWrite WriteSaveCounter(const fs::path& path, std::int16_t value, bool wholeField)
{
    const std::optional<std::uintmax_t> size = FileSize(path);
    if (!size)
        return CounterWrite::CannotOpen;
    if (*size < (wholeField ? kCounterFieldEnd : kHeaderSize))
        return CounterWrite::TooShort;
    // The field in place: the rest of the file, a link to it and its marks
    // stay as they are.
    const auto bits = static_cast<std::uint16_t>(value);
    std::string bytes = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
    if (wholeField)
        bytes += std::string(2, '\0');
    return OverwriteBytes(path, kSaveCounterOffset, bytes) ? CounterWrite::Written : CounterWrite::WriteFailed;
}

std::optional<std::int32_t> ReadSaveCounter32(const fs::path& path)
{
    const std::optional<std::string> bytes = ReadFileBytes(path, kCounterFieldEnd);
    if (!bytes || bytes->size() < kCounterFieldEnd)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[kSaveCounterOffset + i])) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

namespace {

// Each CR LF as kNoteBreak LF; a lone CR stays, and still breaks the line.
void MarkNoteBreaks(std::string& bytes)
{
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == '\r' && bytes[i + 1] == '\n')
            bytes[i] = kNoteBreak;
}

} // namespace

std::string NoteTextFromFileBytes(std::string bytes)
{
    if (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0)
        bytes.resize(bytes.size() - 2);
    MarkNoteBreaks(bytes);
    return bytes;
}

std::string NoteTextFromFileStart(std::string bytes, bool& cut)
{
    cut = bytes.size() > kNoteReadMax;
    if (!cut)
        return NoteTextFromFileBytes(std::move(bytes));
    bytes.resize(kNoteReadMax);
    MarkNoteBreaks(bytes);
    return bytes;
}

std::string NoteFileText(const fs::path& path)
{
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        return {};
    return NoteTextFromFileBytes(std::move(*bytes));
}

} // namespace kb
