#include <gtest/gtest.h>

#include <string>

#include "base/Context.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "store/InfoFile.h"
#include "util/Fakes.h"

namespace {

namespace fs = std::filesystem;
using kbtest::ReadFile;
using kbtest::WriteFile;
using kbtest::WriteSavegame;

// Upper case of Windows-1252 text (the letters of the temporary folders
// that the tests run in).
std::string Upper(std::string text)
{
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            c = static_cast<char>(b - 0x20);
    }
    return text;
}

// The heading lines of a folder's section: the path in the code page.
std::string Heading(const fs::path& folder)
{
    const std::string path = Upper(kb::Utf8ToCodePage(kb::DisplayPath(folder)));
    return path + "\r\n" + std::string(path.size() + 1, '-') + "\r\n" + "\r\r\n";
}

struct InfoFileTest : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    fs::path folder = dir / "Arc" / "slot2";
    fs::path info = dir / "Arc" / "info.txt";
    void SetUp() override
    {
        fs::create_directories(folder);
        h.ctx.Archive.MaxSavegameNumber = 15;
    }
};

TEST_F(InfoFileTest, WritesOneLinePerSavegameWithAlignedColumnsAndTrimmedLevelNames)
{
    WriteSavegame(folder / "savegame.0", "Level A", 12);
    WriteSavegame(folder / "savegame.11", "  Level B   ", 130);
    WriteSavegame(folder / "savegame.3", "Minus", -5);
    // Outside the slot set: a higher number, and a note without its savegame.
    WriteSavegame(folder / "savegame.20", "Too high", 1);
    WriteFile(folder / "note7.txt", "lone\r\n");

    bool written = false;
    EXPECT_EQ(kb::WriteInfoFile(h.ctx, folder, info, false, &written), 3);
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadFile(info), Heading(folder) + "savegame.0  12  Level A\r\n"
                                                "savegame.3  -5  Minus\r\n"
                                                "savegame.11 130  Level B\r\n"
                                                "\r\r\n");
    // The folder itself is read under its own, lower-case name.
    EXPECT_TRUE(fs::exists(folder / "savegame.0"));
}

TEST_F(InfoFileTest, FolderWithoutSavegamesGetsItsHeadingAndClosingLine)
{
    bool written = false;
    EXPECT_EQ(kb::WriteInfoFile(h.ctx, folder, info, false, &written), 0);
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadFile(info), Heading(folder) + "\r\r\n");
}

TEST_F(InfoFileTest, AppendAddsAfterTheOldContentAndReplaceStartsAfresh)
{
    WriteSavegame(folder / "savegame.1", "Level", 7);
    const std::string section = Heading(folder) + "savegame.1  7  Level\r\n\r\r\n";

    // Append to a missing file creates it.
    kb::WriteInfoFile(h.ctx, folder, info, true);
    EXPECT_EQ(ReadFile(info), section);
    kb::WriteInfoFile(h.ctx, folder, info, true);
    EXPECT_EQ(ReadFile(info), section + section);
    kb::WriteInfoFile(h.ctx, folder, info, false);
    EXPECT_EQ(ReadFile(info), section);
}

#ifndef _WIN32
TEST_F(InfoFileTest, AppendsToTheFileAsItIsNamedOnDisk)
{
    const fs::path upper = dir / "Arc" / "INFO.TXT";
    WriteFile(upper, "old\r\n");
    kb::WriteInfoFile(h.ctx, folder, info, true);
    EXPECT_EQ(ReadFile(upper), "old\r\n" + Heading(folder) + "\r\r\n");
    EXPECT_FALSE(fs::exists(info));
}
#endif

TEST_F(InfoFileTest, ReportsAFileThatCannotBeWritten)
{
    WriteSavegame(folder / "savegame.0", "Level", 1);
    bool written = true;
    EXPECT_EQ(kb::WriteInfoFile(h.ctx, folder, dir / "missing" / "info.txt", true, &written), 1);
    EXPECT_FALSE(written);

    // A folder in the way of the file: nothing is replaced.
    fs::create_directories(info);
    written = true;
    kb::WriteInfoFile(h.ctx, folder, info, false, &written);
    EXPECT_FALSE(written);
    EXPECT_TRUE(fs::is_directory(info));
}

TEST_F(InfoFileTest, AnUnreadableHeaderIsMarkedAndAFolderThatCannotBeListedWritesNothing)
{
    WriteFile(folder / "savegame.1", "short");
    bool written = false;
    EXPECT_EQ(kb::WriteInfoFile(h.ctx, folder, info, false, &written), 1);
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadFile(info), Heading(folder) + "savegame.1  ?  (unreadable)\r\n\r\r\n");

    const std::string old = ReadFile(info);
    EXPECT_EQ(kb::WriteInfoFile(h.ctx, dir / "Arc" / "gone", info, true, &written), 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(info), old);
}

} // namespace
