// The savegame header: the level name comes from its field alone, runs to
// its end mark with commas kept, carries no control byte and never runs into
// the counter; the counter is read only from
// a whole header; a shorter file gives the name read so far.
#include "FuzzCheck.h"

#include <algorithm>

#include "store/Savegame.h"

using namespace kb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = kbfuzz::Bytes(data, size);
    const SavegameHeader header = ParseSavegameHeader(bytes);

    const std::size_t field = std::min(size, kLevelNameMax);
    KB_FUZZ_CHECK(header.LevelName.size() <= field);
    std::string shown = bytes.substr(0, field);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    KB_FUZZ_CHECK(shown.find(header.LevelName) != std::string::npos);
    for (const char c : header.LevelName)
        KB_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
    // Unquoted, the name is the whole field after its leading blanks up to
    // the first NUL, CR or LF: commas and everything else belong to it.
    const std::size_t start = std::min(bytes.find_first_not_of(' '), field);
    if (start == field || bytes[start] != '"') {
        const std::size_t end = std::min(bytes.find_first_of(std::string("\0\r\n", 3), start), field);
        KB_FUZZ_CHECK(header.LevelName.size() == end - start);
    }

    KB_FUZZ_CHECK(header.Complete == (size >= kHeaderSize));
    if (header.Complete)
        KB_FUZZ_CHECK(header.SaveCounter == kbfuzz::Int16At(bytes, kSaveCounterOffset));
    else
        KB_FUZZ_CHECK(header.SaveCounter == 0);

    // Bytes after the header change nothing.
    if (size > kHeaderSize) {
        const SavegameHeader whole = ParseSavegameHeader(bytes.substr(0, kHeaderSize));
        KB_FUZZ_CHECK(whole.LevelName == header.LevelName && whole.SaveCounter == header.SaveCounter);
        KB_FUZZ_CHECK(whole.Complete);
    }
    // Every shorter file gives a beginning of the name.
    for (std::size_t cut = 0; cut < std::min(size, kHeaderSize); ++cut) {
        const SavegameHeader part = ParseSavegameHeader(bytes.substr(0, cut));
        KB_FUZZ_CHECK(!part.Complete && part.SaveCounter == 0);
        KB_FUZZ_CHECK(header.LevelName.compare(0, part.LevelName.size(), part.LevelName) == 0);
    }
    return 0;
}
