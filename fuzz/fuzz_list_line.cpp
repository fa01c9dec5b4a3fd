// The list's lines: a row's line holds its flags, counter, level name and
// note; shown, it is valid UTF-8 on one line, each note break one mark, and
// every other control byte a blank.
#include "FuzzCheck.h"

#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>

#include "base/Records.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "store/List.h"
#include "store/Savegame.h"

using namespace kb;

namespace {

constexpr char kPilcrow = '\xB6';

bool IsControl(std::uint32_t c) { return c < 0x20 || c == 0x7F; }

// The bytes Windows-1252 leaves undefined read as C1 control characters.
bool IsUndefined(unsigned char c) { return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

std::size_t Count(const std::string& text, char wanted) { return std::count(text.begin(), text.end(), wanted); }

void CheckShown(const std::string& line)
{
    const std::string shown = DisplayListLine(line);
    bool onOneLine = true;
    KB_FUZZ_CHECK(kbfuzz::ForEachUtf8(
        shown, [&](std::uint32_t cp) { onOneLine = onOneLine && !IsControl(cp) && (cp < 0x80 || cp > 0x9F); }));
    KB_FUZZ_CHECK(onOneLine);

    const bool plain = std::all_of(line.begin(), line.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    if (plain)
        KB_FUZZ_CHECK(shown == line);

    // Back in the code page: every other byte in order (a control or
    // undefined byte as a blank), and one mark for each break (CR, or the
    // note's break mark before a LF; a LF right after either belongs to it).
    const std::string back = Utf8ToCodePage(shown);
    std::string kept;
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\r' || IsMarkedBreak(line, i)) {
            ++breaks;
            if (i + 1 < line.size() && line[i + 1] == '\n')
                ++i;
        } else if (c != '\n' && c != '\t') {
            kept += IsControl(c) || IsUndefined(c) ? ' ' : line[i];
        }
    }
    KB_FUZZ_CHECK(kbfuzz::IsSubsequence(kept, back));
    KB_FUZZ_CHECK(Count(back, kPilcrow) == Count(line, kPilcrow) + breaks);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    SavegameEntry row;
    row.FolderIndex = in.ConsumeIntegral<std::int16_t>();
    row.SaveCounter = in.ConsumeIntegral<std::int16_t>();
    const bool hasShot = in.ConsumeBool();
    const bool fromNoteFile = in.ConsumeBool();
    row.LevelName = in.ConsumeRandomLengthString(kLevelNameMax);
    const std::string rest = in.ConsumeRemainingBytesAsString();
    row.NoteText = fromNoteFile ? NoteTextFromFileBytes(rest) : rest;

    const std::string line = BuildListLine(row, hasShot);
    const std::string slotFlag = row.FolderIndex == 0 ? GetResString(319) : " ";
    const std::string shotFlag = hasShot ? GetResString(320) : " ";
    const std::string counter = std::to_string(row.SaveCounter);
    const std::string head = slotFlag + shotFlag + " " +
                             std::string(4 - std::min<std::size_t>(4, counter.size()), ' ') + counter + " " +
                             row.LevelName;
    KB_FUZZ_CHECK(line.compare(0, head.size(), head) == 0);
    KB_FUZZ_CHECK(line.size() >= head.size() + row.NoteText.size());
    KB_FUZZ_CHECK(line.compare(line.size() - row.NoteText.size(), row.NoteText.size(), row.NoteText) == 0);

    // The line the scan shows, made in one go, is the same.
    static const ListFlags flags = MakeListFlags();
    KB_FUZZ_CHECK(ShownListLine(row, hasShot, flags) == DisplayListLine(line));

    CheckShown(line);
    CheckShown(rest); // any text at all, as a line
    return 0;
}
