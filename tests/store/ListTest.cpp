#include <gtest/gtest.h>

#include "Fakes.h"
#include "store/List.h"

using namespace kb;

TEST(ListLine, Columns)
{
    struct Case {
        std::int16_t folder;
        bool shot;
        std::int16_t counter;
        std::string level, note, line;
    } cases[] = {
        {0, true, 17, "Level A", "Boss", "TI   17 Level A" + std::string(22, ' ') + "Boss"},
        {3, false, 5, "Karnak", "", "      5 Karnak" + std::string(23, ' ')},
        {1, false, -12, "X", "", "    -12 X" + std::string(28, ' ')},
        // Wider than their fields: shown whole.
        {1, false, -1234, std::string(31, 'n'), "n", "   -1234 " + std::string(31, 'n') + "n"},
    };
    for (const Case& c : cases) {
        SavegameEntry row;
        row.FolderIndex = c.folder;
        row.SaveCounter = c.counter;
        row.LevelName = c.level;
        row.NoteText = c.note;
        EXPECT_EQ(BuildListLine(row, c.shot), c.line);
    }
    // The counter always starts at column 4 and the name at column 9.
    SavegameEntry row;
    row.SaveCounter = 5;
    row.LevelName = "Karnak";
    EXPECT_EQ(BuildListLine(row, false).substr(3, 4), "   5");
    EXPECT_EQ(BuildListLine(row, false).substr(8, 6), "Karnak");
}

TEST(ListLine, ShownLinesKeepNoteBreaksOnOneLine)
{
    EXPECT_EQ(DisplayListLine("  note a\x8D\nb"), "  note a \xC2\xB6 b");
    EXPECT_EQ(DisplayListLine("caf\xE9"), "caf\xC3\xA9");
    // Control bytes in a note or level name show as blanks.
    EXPECT_EQ(DisplayListLine(std::string("a\0b\x01"
                                          "c\x1B"
                                          "d\x7F"
                                          "e",
                                          9)),
              "a b c d e");
    EXPECT_EQ(DisplayListLine("caf\xE9\x7F"), "caf\xC3\xA9 ");
}

TEST(ListLine, ShownLineIsTheDisplayOfTheBuiltLine)
{
    const ListFlags flags = MakeListFlags();
    const std::string texts[] = {"",
                                 "Boss",
                                 "A\x8D\nB, with comma",
                                 "two\r\nbreaks\x8D\nand\x8D",
                                 "lone\nfeed\tand tab",
                                 std::string("nul\0one\x01"
                                             "esc\x1B"
                                             "del\x7F",
                                             17),
                                 "caf\xE9 \x8D\n\xFF",
                                 std::string(40, 'w') + "\x8D",
                                 "\nstarts with a feed"};
    for (const std::string& level : texts)
        for (const std::string& note : texts)
            for (const std::int16_t folder : {0, 2}) {
                SavegameEntry row;
                row.FolderIndex = folder;
                row.SaveCounter = folder == 0 ? -1234 : 7;
                row.LevelName = level;
                row.NoteText = note;
                for (const bool shot : {false, true})
                    EXPECT_EQ(ShownListLine(row, shot, flags), DisplayListLine(BuildListLine(row, shot, flags)))
                        << "level '" << level << "' note '" << note << "'";
            }
}

namespace {

struct Selection : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    void SetUp() override
    {
        h.ctx.DefaultShotPath = dir / "default_shot.jpg";
        h.ctx.SlotFolder = dir.path();
        for (int i = 0; i < 3; ++i) {
            SavegameEntry& row = h.ctx.SavegameTable[static_cast<std::size_t>(i)];
            row.SavegameName = "savegame." + std::to_string(i);
            row.ShotName = "shot" + std::to_string(i) + ".jpg";
            row.NoteText = "line " + std::to_string(i) + "\x8D\nsecond";
            kbtest::WriteSavegame(dir / row.SavegameName, "L", static_cast<std::int16_t>(i));
        }
        kbtest::WriteFile(dir / "shot0.jpg", "jpg");
        h.ctx.RowCount = 3;
        h.view.SetListLines({"a", "b", "c"});
    }
};

} // namespace

TEST_F(Selection, OneLineShowsPathNoteAndPicture)
{
    SelectOnly(h.ctx, 0);
    EXPECT_EQ(h.ctx.SelectedCount, 1);
    EXPECT_EQ(h.view.path, (dir / "savegame.0").string());
    EXPECT_EQ(h.view.note, "line 0\r\nsecond");
    EXPECT_EQ(h.view.picture, dir / "shot0.jpg");

    // Without a screen-shot the placeholder picture is shown.
    SelectOnly(h.ctx, 1);
    EXPECT_EQ(h.view.picture, dir / "default_shot.jpg");
    EXPECT_EQ(h.ctx.CurrentShotPath, dir / "default_shot.jpg");
    // With no placeholder either, the picture is cleared.
    h.ctx.DefaultShotPath.clear();
    SelectOnly(h.ctx, 2);
    EXPECT_EQ(h.view.picture, fs::path());
}

TEST_F(Selection, SeveralLinesShowTheCountAndKeepThePicture)
{
    SelectOnly(h.ctx, 0);
    const int pictures = h.view.pictureSets;
    h.view.Select({0, 1, 2});
    ShowSelection(h.ctx);
    EXPECT_EQ(h.view.path, "Selected  3 savegames");
    EXPECT_EQ(h.view.note, "");
    EXPECT_EQ(h.view.pictureSets, pictures);
    EXPECT_EQ(h.ctx.CurrentShotPath, dir / "shot0.jpg");
    EXPECT_EQ(h.ctx.SelectedRows[2], 2);

    // Deselecting everything clears only the path.
    h.view.Select({});
    h.view.note = "kept";
    ShowSelection(h.ctx);
    EXPECT_EQ(h.view.path, "");
    EXPECT_EQ(h.view.note, "kept");
    EXPECT_EQ(h.ctx.SelectedCount, 0);
}
