#include <gtest/gtest.h>

#include "Fakes.h"
#include "store/Savegame.h"

using namespace kb;
using kbtest::TempDir;

TEST(SlotFileNames, CarryTheSlotNumber)
{
    EXPECT_EQ(SavegameFileName(0), "savegame.0");
    EXPECT_EQ(NoteFileName(0), "note0.txt");
    EXPECT_EQ(ShotFileName(0), "shot0.jpg");
    EXPECT_EQ(SavegameFileName(15), "savegame.15");
    EXPECT_EQ(NoteFileName(15), "note15.txt");
    EXPECT_EQ(ShotFileName(15), "shot15.jpg");
}

namespace {

std::string Header(const std::string& start, unsigned char lo, unsigned char hi, std::size_t size = 100)
{
    std::string bytes(size, '\0');
    bytes.replace(0, std::min(start.size(), size), start.substr(0, size));
    if (size > 76) {
        bytes[75] = static_cast<char>(lo);
        bytes[76] = static_cast<char>(hi);
    }
    return bytes;
}

} // namespace

TEST(ReadSavegameHeader, FieldRules)
{
    struct Case {
        std::string bytes;
        std::string level;
        std::int16_t counter;
    } cases[] = {
        {Header("Angkor Wat", 5, 1), "Angkor Wat", 261},
        {Header("  Karnak", 0xFF, 0xFF), "Karnak", -1},
        {Header("Pharos, Temple of Isis", 1, 0), "Pharos, Temple of Isis", 1},
        {Header("\"Coastal, Ruins\" rest", 2, 0), "Coastal, Ruins", 2},
        {Header("Line one\r\nmore", 3, 0), "Line one", 3},
        // A NUL ends the name: the binary bytes after it never reach the list.
        {Header(std::string("Cairo\0\x01\x02junk", 14), 4, 0), "Cairo", 4},
        // Without an end mark the name stops before the counter bytes.
        {std::string(75, 'A') + std::string("\x07\x00", 2) + std::string(20, 'z'), std::string(75, 'A'), 7},
    };
    for (const Case& c : cases) {
        const SavegameHeader h = ParseSavegameHeader(c.bytes);
        EXPECT_EQ(h.LevelName, c.level);
        EXPECT_EQ(h.SaveCounter, c.counter) << c.level;
        EXPECT_TRUE(h.Complete);
    }
}

TEST(ReadSavegameHeader, ShortOrMissingFilesGiveNoGarbage)
{
    TempDir dir;
    kbtest::WriteFile(dir / "short", "The Alexandria");
    const SavegameHeader shortFile = ReadSavegameHeader(dir / "short");
    EXPECT_EQ(shortFile.LevelName, "The Alexandria");
    EXPECT_EQ(shortFile.SaveCounter, 0);
    EXPECT_FALSE(shortFile.Complete);

    // 76 bytes: the name is there, the counter is not.
    kbtest::WriteFile(dir / "76", Header("Lost Library", 9, 9, 76));
    EXPECT_EQ(ReadSavegameHeader(dir / "76").SaveCounter, 0);

    const SavegameHeader missing = ReadSavegameHeader(dir / "nothing");
    EXPECT_EQ(missing.LevelName, "");
    EXPECT_EQ(missing.SaveCounter, 0);
    // A folder is no savegame.
    EXPECT_EQ(ReadSavegameHeader(dir.path()).SaveCounter, 0);
}

TEST(WriteSaveCounter, ChangesOnlyTheTwoCounterBytes)
{
    TempDir dir;
    const std::string before = kbtest::SavegameBytes("Level", 10, 100, 'q');
    kbtest::WriteFile(dir / "savegame.3", before);
    ASSERT_EQ(WriteSaveCounter(dir / "savegame.3", -2), CounterWrite::Written);
    const std::string after = kbtest::ReadFile(dir / "savegame.3");
    ASSERT_EQ(after.size(), 100u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i != 75 && i != 76) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
    EXPECT_EQ(static_cast<unsigned char>(after[75]), 0xFE);
    EXPECT_EQ(static_cast<unsigned char>(after[76]), 0xFF);
    EXPECT_EQ(ReadSavegameHeader(dir / "savegame.3").SaveCounter, -2);

    kbtest::WriteFile(dir / "savegame.4", std::string(76, 'x'));
    EXPECT_EQ(WriteSaveCounter(dir / "savegame.4", 5), CounterWrite::TooShort);
    EXPECT_EQ(kbtest::ReadFile(dir / "savegame.4"), std::string(76, 'x'));
    EXPECT_EQ(WriteSaveCounter(dir / "none", 5), CounterWrite::CannotOpen);
}

TEST(NoteFileText, KeepsTheNoteOnOneLine)
{
    // Written by the properties editor (CR LF inside) and by the capture
    // dialog (141 LF inside); both end with one CR LF that is dropped.
    EXPECT_EQ(NoteTextFromFileBytes("A\r\nB, with a comma\r\n"), "A\x8D\nB, with a comma");
    EXPECT_EQ(NoteTextFromFileBytes("a\x8D\nb\r\n"), "a\x8D\nb");
    EXPECT_EQ(NoteTextFromFileBytes("two ends\r\n\r\n"), "two ends\x8D\n");
    EXPECT_EQ(NoteTextFromFileBytes("no end"), "no end");
    // 141 not before a line feed is a character, and a lone CR stays.
    EXPECT_EQ(NoteTextFromFileBytes("T\x8Dma\rx\x8D\r\n"), "T\x8Dma\rx\x8D");

    TempDir dir;
    kbtest::WriteFile(dir / "note1.txt", "A\r\nB, c\r\n");
    EXPECT_EQ(NoteFileText(dir / "note1.txt"), "A\x8D\nB, c");
    EXPECT_EQ(NoteFileText(dir / "missing.txt"), "");
}

namespace {

// Real savegames kept outside the repository, beside it.
fs::path RealSavesFolder() { return fs::path(KB_SOURCE_DIR).parent_path() / "shared" / "real-saves"; }

std::string ValidSave(const std::string& name, std::size_t size)
{
    std::string bytes(size, '\0');
    bytes.replace(0, name.size(), name);
    for (std::size_t i = kChecksumStart; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7);
    unsigned sum = 0;
    for (std::size_t i = kChecksumStart; i < std::min(size, kChecksumEnd); ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    bytes[0x1E8] = static_cast<char>(bytes[0x1E8] - static_cast<char>(sum & 0xFF));
    return bytes;
}

} // namespace

TEST(CheckSavegame, LayoutAndChecksumRules)
{
    const std::string retail = ValidSave("Karnak", 15954);
    const std::string custom = ValidSave("Croft Manor", 0x8000 + 700);
    std::string flipped = retail;
    flipped[0x2000] = static_cast<char>(flipped[0x2000] + 1);
    std::string beyond = custom; // bytes past the summed range don't count
    beyond[0x8000 + 5] = static_cast<char>(beyond[0x8000 + 5] + 1);
    std::string junkAfterName = retail;
    junkAfterName[40] = 'x';
    std::string binaryStart = retail;
    binaryStart[0] = '\x03';
    std::string noEnd = retail;
    std::fill(noEnd.begin(), noEnd.begin() + 75, 'A');
    struct Case {
        const char* what;
        std::string bytes;
        SavegameCheck check;
    } cases[] = {
        {"retail size", retail, SavegameCheck::Valid},
        {"custom-level size", custom, SavegameCheck::Valid},
        {"bytes after the summed range", beyond, SavegameCheck::Valid},
        {"one byte changed", flipped, SavegameCheck::BadChecksum},
        {"bytes after the name's NUL", junkAfterName, SavegameCheck::OtherLayout},
        {"binary first byte", binaryStart, SavegameCheck::OtherLayout},
        {"no NUL in the name field", noEnd, SavegameCheck::OtherLayout},
        {"header only", retail.substr(0, 87), SavegameCheck::OtherLayout},
        {"empty", "", SavegameCheck::OtherLayout},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSavegameBytes(c.bytes), c.check) << c.what;

    TempDir dir;
    EXPECT_EQ(CheckSavegame(dir.path() / "missing"), SavegameCheck::Unreadable);
}

TEST(CheckSavegame, RealFiles)
{
    const fs::path folder = RealSavesFolder();
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "no real savegames at " << folder.string();
    const struct {
        const char* name;
        std::int16_t counter;
    } saves[] = {{"2022-10-25_3def8e6_savegame.0", 1},
                 {"2022-10-25_e00f9f7_savegame.0", 2},
                 {"2022-10-28_237135d_savegame.0", 1},
                 {"2023-02-05_0a06104_savegame.1", 12}};
    for (const auto& save : saves) {
        EXPECT_EQ(CheckSavegame(folder / save.name), SavegameCheck::Valid) << save.name;
        const SavegameHeader header = ReadSavegameHeader(folder / save.name);
        EXPECT_EQ(header.LevelName, "Croft Manor") << save.name;
        EXPECT_EQ(header.SaveCounter, save.counter) << save.name;
        EXPECT_EQ(ReadSaveCounter32(folder / save.name), save.counter) << save.name;
        // One byte changed inside the summed range, and the game shows the slot as empty.
        std::string bytes = kbtest::ReadFile(folder / save.name);
        bytes[0x4000] = static_cast<char>(bytes[0x4000] ^ 0x10);
        EXPECT_EQ(CheckSavegameBytes(bytes), SavegameCheck::BadChecksum) << save.name;
    }
    for (const char* name : {"tr2_savegame.0", "tr2_savegame.5"})
        EXPECT_EQ(CheckSavegame(folder / name), SavegameCheck::OtherLayout) << name;
}
