#include <gtest/gtest.h>

#include <functional>

#include "ArchiveFixture.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "play/Import.h"

namespace {

namespace fs = std::filesystem;

using kb::Answer;
using kbtest::ArchiveFixture;
using kbtest::Files;
using kbtest::In;
using kbtest::ReadFile;
using kbtest::WriteFile;

struct ImportTest : ::testing::Test, ArchiveFixture { };

TEST_F(ImportTest, FillsTheFirstGapAndLeavesTheMostRecentSavegameAsFirstSlot)
{
    Slot(main / "Slot1", 0, "One", 30);
    Slot(main / "Slot2", 0, "Two", 39);
    Slot(main / "Slot4", 0, "Four", 99);
    Slot(game, 0, "G0", 40);
    Slot(game, 1, "G1", 41, true);
    Slot(game, 3, "G3", 43, false, true);
    // Outside the slot set: never copied, never deleted.
    Slot(game, 20, "G20", 44);
    WriteFile(game / "notes.txt", "player's own notes");
    Scan();
    const Files before = All();

    kb::ImportFromGameFolder(ctx);

    const Files after = All();
    const Files slot3 = In(after, "arc/Slot3");
    EXPECT_EQ(slot3, (Files{{"savegame.0", before.at("game/savegame.0")},
                            {"savegame.1", before.at("game/savegame.1")},
                            {"savegame.3", before.at("game/savegame.3")},
                            {"note1.txt", before.at("game/note1.txt")},
                            {"shot3.jpg", before.at("game/shot3.jpg")}}));
    EXPECT_EQ(In(after, "game"), (Files{{"savegame.0", before.at("game/savegame.3")},
                                        {"savegame.20", before.at("game/savegame.20")},
                                        {"notes.txt", before.at("game/notes.txt")},
                                        {"tomb4.exe", "program"}}));
    for (const char* kept : {"arc/Slot1", "arc/Slot2", "arc/Slot4"})
        EXPECT_EQ(In(after, kept), In(before, kept)) << kept;

    EXPECT_EQ(h.messages.LastText(), "Imported  3 savegames.");
    const std::string info = ReadFile(main / "info.txt");
    EXPECT_NE(info.find("SLOT3\r\n"), std::string::npos);
    EXPECT_NE(info.find("savegame.3  43  G3\r\n"), std::string::npos);
    // The rescan shows the new sub-folder and the one savegame left behind.
    EXPECT_GE(Row(main / "Slot3" / "savegame.3"), 0);
    EXPECT_GE(Row(game / "savegame.0"), 0);
    EXPECT_FALSE(ctx.PendingShotLink);
}

TEST_F(ImportTest, OnlySlotZeroIsCopiedAndStaysWithoutItsNoteAndShot)
{
    // An archive without sub-folders, whose main folder ends in two
    // separators: the archive keeps the folder without either.
    const std::string separator = kb::NarrowPath(fs::path("/").make_preferred());
    ctx.Archive.MainFolder = kb::PathFromNarrow(kb::NarrowPath(main) + separator + separator);
    Slot(game, 0, "G0", 5, true, true);
    ctx.PendingShotLink = true;
    Scan();
    const Files before = All();

    kb::mnu_Archivia_Click(ctx);

    EXPECT_EQ(ctx.Archive.MainFolder, main);
    EXPECT_TRUE(ctx.ArchiveChanged);
    EXPECT_FALSE(ctx.PendingShotLink);
    const Files after = All();
    EXPECT_EQ(In(after, "arc/Slot1"), (Files{{"savegame.0", before.at("game/savegame.0")},
                                             {"note0.txt", before.at("game/note0.txt")},
                                             {"shot0.jpg", before.at("game/shot0.jpg")}}));
    EXPECT_EQ(In(after, "game"), (Files{{"savegame.0", before.at("game/savegame.0")}, {"tomb4.exe", "program"}}));
    EXPECT_EQ(h.messages.LastText(), "Imported  1 savegames.");
}

TEST(Import, StopsWithoutChangingAnything)
{
    const std::string unsafe = "\" holds a path separator or \"..\" and would lead outside the main archive folder. "
                               "Change it in the archive properties; nothing was imported.";
    struct Case {
        const char* name;
        std::function<void(ArchiveFixture&)> arrange; // ends with the scan
        std::string message; // ~M: the main folder, ~G: the game folder
    };
    const std::vector<Case> cases = {
        {"nothing newer than the archive",
         [](ArchiveFixture& f) {
             f.Slot(f.game, 0, "Old", 39);
             f.Scan();
         },
         "There are no new savegame to archive in Tomb Raider folder"},
        {"main folder missing",
         [](ArchiveFixture& f) {
             f.ctx.Archive.MainFolder = f.dir / "nowhere";
             f.Slot(f.game, 0, "New", 50);
             f.Scan();
         },
         "Missing main archive path \"~M\""},
        {"game folder missing",
         [](ArchiveFixture& f) {
             f.Slot(f.game, 0, "New", 50);
             f.Scan();
             f.ctx.Archive.GameFolder = f.dir / "nogame";
         },
         "Mising tomb raider path [~G"},
        {"base name climbing out",
         [](ArchiveFixture& f) {
             f.Slot(f.game, 0, "New", 50);
             f.Scan();
             f.ctx.Archive.SubfolderBaseName = "../Slot";
         },
         "The sub-folder base name \"../Slot" + unsafe},
        {"base name with a separator",
         [](ArchiveFixture& f) {
             f.Slot(f.game, 0, "New", 50);
             f.Scan();
             f.ctx.Archive.SubfolderBaseName = "x/Slot";
         },
         "The sub-folder base name \"x/Slot" + unsafe},
        {"parked and the player says No",
         [](ArchiveFixture& f) {
             f.Slot(f.game, 0, "Played", 50);
             f.Scan();
             f.ctx.SlotsParked = true;
             f.Answer({Answer::No});
         },
         "Warning: in tomb raider folder there are old examined savegames\rAre you sure to import them too?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveFixture f;
        f.Slot(f.main / "Slot1", 0, "Archived", 39);
        f.ctx.Archive.MainFolder = kb::PathFromNarrow(kb::NarrowPath(f.main) + "/");
        c.arrange(f);
        const Files before = f.All();
        const kb::ArchiveProperties record = f.ctx.Archive;

        kb::ImportFromGameFolder(f.ctx);

        std::string expected = c.message;
        if (const auto at = expected.find("~M"); at != std::string::npos)
            expected.replace(at, 2, kb::DisplayPath(f.ctx.Archive.MainFolder));
        if (const auto at = expected.find("~G"); at != std::string::npos)
            expected.replace(at, 2, kb::DisplayPath(f.ctx.Archive.GameFolder));
        EXPECT_EQ(f.h.messages.LastText(), expected);
        EXPECT_EQ(f.All(), before);
        EXPECT_EQ(f.ctx.Archive.MainFolder, record.MainFolder);
    }
}

TEST_F(ImportTest, NoSavegameLeftToCopyKeepsTheNewEmptySubfolder)
{
    Slot(game, 0, "G0", 50);
    Scan();
    fs::remove(game / "savegame.0");
    kb::ImportFromGameFolder(ctx);
    EXPECT_EQ(h.messages.LastText(), "Warning there are no savegames in folder \"" + kb::DisplayPath(game) + "\"");
    EXPECT_EQ(h.messages.shown.back().icon, kb::Icon::Critical);
    EXPECT_TRUE(fs::is_directory(main / "Slot1"));
    EXPECT_TRUE(fs::is_empty(main / "Slot1"));
}

TEST_F(ImportTest, AGameFolderFileThatCannotBeDeletedStaysWithItsNoteAndIsNamed)
{
    Slot(game, 0, "G0", 40);
    Slot(game, 1, "G1", 41, true);
    Slot(game, 2, "G2", 42);
    Scan();
    const Files before = All();
    kbtest::Immutable locked(game / "savegame.1");
    if (!locked.ok)
        GTEST_SKIP() << "files can't be made unchangeable here";

    kb::ImportFromGameFolder(ctx);

    const Files after = All();
    EXPECT_EQ(In(after, "arc/Slot1").size(), 4u); // savegame.0-2, note1.txt
    EXPECT_EQ(In(after, "game"), (Files{{"savegame.0", before.at("game/savegame.2")},
                                        {"savegame.1", before.at("game/savegame.1")},
                                        {"note1.txt", before.at("game/note1.txt")},
                                        {"tomb4.exe", "program"}}));
    const std::vector<std::string> texts = Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2],
              "These files of the game folder could not be deleted or renamed; their copies are in \"" +
                  kb::DisplayPath(main / "Slot1") + "\":\r\n\"" + kb::DisplayPath(game / "savegame.1") + "\"");
    EXPECT_EQ(texts.back(), "Imported  3 savegames.");
}

TEST_F(ImportTest, ASubfolderThatCannotBeCreatedIsNamedAndNothingMoves)
{
    Slot(game, 0, "G0", 40);
    Scan();
    const Files before = All();
    kbtest::Immutable locked(main);
    if (!locked.ok)
        GTEST_SKIP() << "folders can't be made unchangeable here";

    kb::ImportFromGameFolder(ctx);

    EXPECT_EQ(h.messages.LastText(), "The folder \"" + kb::DisplayPath(main / "Slot1") +
                                         "\" can't be created. Nothing was imported; the game folder is unchanged.");
    EXPECT_EQ(All(), before);
}

TEST_F(ImportTest, AFullTableDoesNotHideTheGameFoldersNewSavegames)
{
    // The scan filled the table before it reached the game folder.
    Slot(game, 0, "new", 90);
    ctx.SlotFolder = game;
    ctx.RowCount = 2;
    for (int i = 0; i < 2; ++i) {
        ctx.SavegameTable[static_cast<std::size_t>(i)].FolderIndex = 1;
        ctx.SavegameTable[static_cast<std::size_t>(i)].SaveCounter = 50;
    }
    ctx.TableOverflow = true;
    EXPECT_FALSE(kb::GameFolderHasNoNewSavegames(ctx));
    Slot(game, 0, "old", 40);
    EXPECT_TRUE(kb::GameFolderHasNoNewSavegames(ctx));
    ctx.TableOverflow = false;
    Slot(game, 0, "new", 90);
    EXPECT_TRUE(kb::GameFolderHasNoNewSavegames(ctx));
}

TEST(GameFolderHasNoNewSavegames, ComparesTheGameRowsWithTheLastArchivedRow)
{
    struct Case {
        std::vector<std::int16_t> archive; // counters of archive rows, in table order
        std::vector<std::int16_t> game;
        bool nothingNew;
    };
    const std::vector<Case> cases = {
        {{10, 20}, {}, true},    {{}, {5}, false},
        {{}, {-1}, true}, // reference -1 without archive rows
        {{30, 39}, {40}, false}, {{30, 39}, {39, 12}, true},
        {{50, 39}, {45}, false}, // the last row counts, not the highest
        {{39}, {-3, 40}, false},
    };
    for (const Case& c : cases) {
        kbtest::Harness h;
        for (const std::int16_t counter : c.archive) {
            kb::SavegameEntry& row = h.ctx.SavegameTable[static_cast<std::size_t>(h.ctx.RowCount++)];
            row.FolderIndex = 1;
            row.SaveCounter = counter;
        }
        for (const std::int16_t counter : c.game) {
            kb::SavegameEntry& row = h.ctx.SavegameTable[static_cast<std::size_t>(h.ctx.RowCount++)];
            row.FolderIndex = 0;
            row.SaveCounter = counter;
        }
        EXPECT_EQ(kb::GameFolderHasNoNewSavegames(h.ctx), c.nothingNew)
            << ::testing::PrintToString(c.archive) << " " << ::testing::PrintToString(c.game);
    }
}

struct SlotFilesTest : ::testing::Test, ArchiveFixture {
    // Slot files and look-alikes that are outside the slot set.
    void Fill(const fs::path& folder)
    {
        Slot(folder, 3, "Three", 3, true);
        Slot(folder, 20, "Twenty", 20);
        WriteFile(folder / "savegame.bak", "backup");
        WriteFile(folder / "notes.txt", "notes");
        WriteFile(folder / "note7.txt", "lone note\r\n");
        WriteFile(folder / "shot9.jpg", "lone shot");
        WriteFile(folder / "savegame.05", "leading zero");
    }

    // Lists the slot set of source and copies it into target.
    std::int16_t CopySlotSet(const fs::path& source, const fs::path& target, std::vector<fs::path>* failed)
    {
        const auto listed = kb::ListSlotFilesChecked(source, ctx.Archive.MaxSavegameNumber);
        if (!listed)
            return -1;
        return kb::CopyListedSlotFiles(ctx, source, *listed, target, failed, nullptr);
    }
};

TEST_F(SlotFilesTest, CopyTakesExactlyTheSlotSet)
{
    Fill(game);
    Slot(game, 5, "Five", 5);
    const Files before = In(All(), "game");

    std::vector<fs::path> failed;
    EXPECT_EQ(CopySlotSet(game, temp, &failed), 2);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(ctx.HighestCopiedSlot, 5);
    const Files copied = In(All(), "prog/temp");
    EXPECT_EQ(copied, (Files{{"savegame.3", before.at("savegame.3")},
                             {"savegame.5", before.at("savegame.5")},
                             {"note3.txt", before.at("note3.txt")},
                             {"note7.txt", before.at("note7.txt")},
                             {"shot9.jpg", before.at("shot9.jpg")}}));
    EXPECT_EQ(In(All(), "game"), before);
}

TEST_F(SlotFilesTest, AFailedCopyIsNamedAndNotCounted)
{
    Slot(game, 0, "Zero", 1);
    Slot(game, 1, "One", 2);
    fs::create_directories(temp / "savegame.1"); // in the way of the copy
    std::vector<fs::path> failed;
    EXPECT_EQ(CopySlotSet(game, temp, &failed), 1);
    EXPECT_EQ(ctx.HighestCopiedSlot, 0);
    EXPECT_EQ(failed, std::vector<fs::path>{game / "savegame.1"});
}

TEST_F(SlotFilesTest, OnlyWhatWasCopiedAndIsUnchangedIsDeleted)
{
    Slot(game, 0, "Zero", 1);
    Slot(game, 1, "One", 2, true);
    const auto listed = kb::ListSlotFilesChecked(game, 15);
    ASSERT_TRUE(listed);
    std::vector<fs::path> failed;
    std::vector<kb::CopiedFile> copied;
    EXPECT_EQ(kb::CopyListedSlotFiles(ctx, game, *listed, temp, &failed, &copied), 2);
    EXPECT_EQ(copied.size(), 3u);

    // The game saves again into slot 1 and writes slot 2 after the listing.
    Slot(game, 1, "One again", 7);
    Slot(game, 2, "Two", 8);
    const std::string newer = ReadFile(game / "savegame.1");
    std::vector<fs::path> stayed;
    EXPECT_FALSE(kb::DeleteCopiedSources(copied, &stayed));
    EXPECT_EQ(stayed, std::vector<fs::path>{game / "savegame.1"});
    EXPECT_EQ(ReadFile(game / "savegame.1"), newer);
    EXPECT_TRUE(fs::exists(game / "savegame.2"));
    EXPECT_FALSE(fs::exists(game / "savegame.0"));
    EXPECT_FALSE(fs::exists(game / "note1.txt"));

    // A folder that can't be listed is an error, not an empty folder.
    EXPECT_FALSE(kb::ListSlotFilesChecked(dir / "gone", 15));
}

} // namespace

// A base name beyond ASCII names the new folder in the file system's own
// form (UTF-8 off Windows), so the next scan finds it.
TEST_F(ImportTest, ABaseNameBeyondAsciiNamesTheNewFolderAsTheFileSystemSpellsIt)
{
    ctx.Archive.SubfolderBaseName = "L\xE4ufer \x80"; // code page
    Slot(main / fs::path(u8"läufer €1"), 0, "One", 30);
    Slot(game, 0, "G0", 40);
    Slot(game, 1, "G1", 41);
    Scan();
    kb::ImportFromGameFolder(ctx);
    const fs::path made = main / fs::path(u8"Läufer €2");
    EXPECT_TRUE(fs::exists(made / "savegame.0"));
#ifndef _WIN32
    EXPECT_EQ(made.filename().native(), "L\xC3\xA4ufer \xE2\x82\xAC"
                                        "2");
#endif
    EXPECT_EQ(ctx.FolderCount, 2);
}

TEST_F(ImportTest, AGameFolderOfAnotherGameIsNamedOnceNotPerFile)
{
    Slot(main / "Slot1", 0, "One", 30);
    // Laid out otherwise: bytes after the level name's end, as another
    // game of the series writes them.
    for (int n = 0; n < 3; ++n) {
        std::string bytes = kbtest::SavegameBytes("Floating Islands", static_cast<std::int16_t>(40 + n));
        bytes[40] = 'x';
        WriteFile(game / ("savegame." + std::to_string(n)), bytes);
    }
    const std::string warning = kb::Res(kb::kStrFolderOfAnotherGame, kb::DisplayPath(game), 3);
    Scan();
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.LastText(), warning);
    EXPECT_EQ(h.messages.shown[0].icon, kb::Icon::Exclamation);
    Scan(); // said once
    EXPECT_EQ(h.messages.shown.size(), 1u);

    // The import asks once for the whole folder; No changes nothing.
    const Files before = All();
    Answer({Answer::No});
    kb::ImportFromGameFolder(ctx);
    ASSERT_EQ(h.messages.shown.size(), 2u);
    EXPECT_EQ(h.messages.LastText(), warning + "\r\n\r\n" + kb::GetResString(kb::kStrAskImportAnyway));
    EXPECT_EQ(h.messages.shown[1].buttons, kb::Buttons::YesNo);
    EXPECT_EQ(All(), before);

    // Yes imports them, and the scan after it says nothing more.
    Answer({Answer::Yes});
    kb::ImportFromGameFolder(ctx);
    ASSERT_EQ(h.messages.shown.size(), 4u);
    EXPECT_EQ(h.messages.LastText(), "Imported  3 savegames.");
    EXPECT_EQ(In(All(), "arc/Slot2").size(), 3u);

    // A folder that holds one savegame of this game is no other game's.
    Slot(game, 3, "G3", 50);
    Scan();
    EXPECT_EQ(h.messages.shown.size(), 4u) << h.messages.LastText();
}
