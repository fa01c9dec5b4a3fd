#include <gtest/gtest.h>

#include <iostream>

#include <atomic>
#include <thread>

#include "Fakes.h"
#include "store/Savegame.h"
#include "store/Scan.h"

using namespace kb;
using kbtest::WriteFile;
using kbtest::WriteSavegame;

namespace {

class Scan : public ::testing::Test {
protected:
    kbtest::TempDir dir;
    kbtest::Harness h;
    fs::path main = dir / "Arc";
    fs::path game = dir / "Game";

    void SetUp() override
    {
        fs::create_directories(main);
        fs::create_directories(game);
        h.ctx.Archive.MainFolder = main;
        h.ctx.Archive.GameFolder = game;
        h.ctx.Archive.SubfolderBaseName = "Slot";
        h.ctx.Archive.MaxSavegameNumber = 15;
        h.ctx.TempFolder = dir / "temp";
    }

    std::vector<std::string> RowNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < h.ctx.RowCount; ++i) {
            const SavegameEntry& row = h.ctx.SavegameTable[static_cast<std::size_t>(i)];
            names.push_back(std::to_string(row.FolderIndex) + ":" +
                            SavegamePath(h.ctx, row).parent_path().filename().string() + "/" + row.SavegameName);
        }
        return names;
    }
};

} // namespace

TEST_F(Scan, ProgressiveFoldersStopAtTheFirstGapAndSlotsMayHaveGaps)
{
    WriteSavegame(main / "Slot1" / "savegame.0", "A", 1);
    WriteSavegame(main / "Slot1" / "savegame.2", "B", 2);
    WriteSavegame(main / "Slot1" / "savegame.16", "too high", 3);
    WriteSavegame(main / "slot2" / "SAVEGAME.1", "C", 4); // names match without regard to case
    WriteSavegame(main / "Slot4" / "savegame.0", "beyond the gap", 5);
    WriteSavegame(game / "savegame.3", "D", 6);
    ScanArchive(h.ctx);

    EXPECT_EQ(RowNames(), (std::vector<std::string>{"1:Slot1/savegame.0", "1:Slot1/savegame.2", "2:slot2/SAVEGAME.1",
                                                    "0:Game/savegame.3"}));
    EXPECT_EQ(h.ctx.FolderCount, 2);
    EXPECT_EQ(h.view.folderTotal, "2");
    EXPECT_EQ(h.view.savegameTotal, "4");
    EXPECT_EQ(h.view.lines.size(), 4u);
    EXPECT_EQ(h.view.SelectedLines(), std::vector<int>{0});
    EXPECT_TRUE(h.ctx.ArchiveChanged);
    EXPECT_EQ(h.ctx.SlotFolder, game);
    // The row keeps the paths of its note and screen-shot even when absent.
    EXPECT_EQ(NotePath(h.ctx, h.ctx.SavegameTable[1]), main / "Slot1" / "note2.txt");
    EXPECT_EQ(ShotPath(h.ctx, h.ctx.SavegameTable[1]), main / "Slot1" / "shot2.jpg");
}

TEST_F(Scan, AllSubfoldersTakesPlainFoldersOfAnyName)
{
    h.ctx.Prefs.AllSubfolders = kFlagOn;
    WriteSavegame(main / "My saves" / "savegame.0", "A", 1);
    WriteSavegame(main / ".dot" / "savegame.0", "dot", 2);
    // Wine keeps no read-only attribute on folders: there that case is left out.
    const bool lockable = !kbtest::UnderWine();
    if (lockable) {
        WriteSavegame(main / "locked" / "savegame.0", "read-only", 3);
        fs::permissions(main / "locked", fs::perms::owner_write, fs::perm_options::remove);
    } else {
        std::cout << "Wine keeps no read-only attribute on folders: a read-only folder is not checked\n";
    }
    WriteSavegame(main / "savegame.9", "a file, not a folder", 4);
    ScanArchive(h.ctx);
    if (lockable)
        fs::permissions(main / "locked", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(RowNames(), std::vector<std::string>{"1:My saves/savegame.0"});

    // A stored value that is neither on nor off lists no folder at all.
    h.ctx.Prefs.AllSubfolders = 1;
    ScanArchive(h.ctx);
    EXPECT_EQ(h.ctx.FolderCount, 0);
}

TEST_F(Scan, ParkedSlotsComeFromTheTemporaryFolder)
{
    WriteSavegame(game / "savegame.0", "played copy", 1);
    WriteSavegame(h.ctx.TempFolder / "savegame.0", "own", 2);
    WriteSavegame(h.ctx.TempFolder / "savegame.1", "own", 3);
    h.ctx.SlotsParked = true;
    ScanArchive(h.ctx);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"0:temp/savegame.0", "0:temp/savegame.1"}));
    EXPECT_EQ(h.ctx.SlotFolder, h.ctx.TempFolder);
}

TEST_F(Scan, RowsCarryHeaderAndNote)
{
    WriteSavegame(game / "savegame.0", "Karnak", 40);
    WriteFile(game / "note0.txt", "A\r\nB, with comma\r\n");
    WriteFile(game / "shot0.jpg", "jpg");
    WriteSavegame(game / "savegame.1", "Cairo", 41);
    WriteSavegame(game / "savegame.2", "Giza", 42);
    ScanArchive(h.ctx);
    ASSERT_EQ(h.ctx.RowCount, 3);
    EXPECT_EQ(h.ctx.FolderCount, 0);
    const SavegameEntry& row = h.ctx.SavegameTable[0];
    EXPECT_EQ(row.LevelName, "Karnak");
    EXPECT_EQ(row.SaveCounter, 40);
    EXPECT_EQ(row.NoteText, "A\x8D\nB, with comma");
    // The details of line 0 are shown: note lines, the screen-shot.
    EXPECT_EQ(h.view.note, "A\r\nB, with comma");
    EXPECT_EQ(h.view.picture, game / "shot0.jpg");
    EXPECT_EQ(h.view.path, (game / "savegame.0").string());
}

TEST_F(Scan, EmptyResultClearsTheDetailsButKeepsThePicture)
{
    h.view.picture = "/earlier/shot.jpg";
    h.view.path = "old";
    h.view.note = "old";
    ScanArchive(h.ctx);
    EXPECT_EQ(h.ctx.RowCount, 0);
    EXPECT_EQ(h.view.folderTotal, "0");
    EXPECT_EQ(h.view.savegameTotal, "0");
    EXPECT_EQ(h.view.path, "");
    EXPECT_EQ(h.view.note, "");
    EXPECT_EQ(h.view.picture, fs::path("/earlier/shot.jpg"));
    EXPECT_TRUE(h.view.SelectedLines().empty());
    // Sound 5 at the start, 1 at the end (sounds on).
}

TEST_F(Scan, PlaysItsSoundsWhenEnabled)
{
    h.ctx.Prefs.SoundEnabled = kFlagOn;
    h.ctx.ProgramFolder = "/prog";
    ScanArchive(h.ctx);
    EXPECT_EQ(h.sound.played, (std::vector<fs::path>{"/prog/s6.wav", "/prog/s2.wav"}));
}

TEST_F(Scan, UnsafeBaseNameFindsNoFolders)
{
    WriteSavegame(dir / "outside1" / "savegame.0", "outside", 1);
    h.ctx.Archive.SubfolderBaseName = "../outside";
    ScanArchive(h.ctx);
    EXPECT_EQ(h.ctx.FolderCount, 0);
    EXPECT_EQ(h.ctx.RowCount, 0);
}

namespace {

// Everything a scan leaves behind, as one text: every row with its paths,
// the list lines, the selection, the totals and the details shown.
std::string ScanDigest(kbtest::Harness& h)
{
    std::string digest = "rows " + std::to_string(h.ctx.RowCount) + " folders " + std::to_string(h.ctx.FolderCount) +
                         (h.ctx.TableOverflow ? " overflow" : "") + "\n";
    for (int i = 0; i < h.ctx.RowCount; ++i) {
        const SavegameEntry& row = h.ctx.SavegameTable[static_cast<std::size_t>(i)];
        digest += std::to_string(row.FolderIndex) + "|" + std::to_string(row.SlotNumber) + "|" +
                  std::to_string(row.SaveCounter) + "|" + row.LevelName + "|" + row.NoteText + "|" +
                  (row.NoteCut ? "cut" : "") + "|" + SavegamePath(h.ctx, row).string() + "|" +
                  NotePath(h.ctx, row).string() + "|" + ShotPath(h.ctx, row).string() + "\n";
    }
    for (const std::string& line : h.view.lines)
        digest += line + "\n";
    for (const int line : h.view.SelectedLines())
        digest += std::to_string(line) + ",";
    digest += "\n" + h.view.folderTotal + "|" + h.view.savegameTotal + "|" + h.view.path + "|" + h.view.note + "|" +
              h.view.picture.string() + "|" + h.ctx.SlotFolder.string() + "\n";
    for (const fs::path& folder : h.ctx.ArchiveFolders)
        digest += folder.string() + "\n";
    return digest;
}

} // namespace

TEST_F(Scan, ThreadsGiveTheSameTableAsOneThread)
{
    // Many folders with gaps in their slots, capitals in file and folder
    // names, notes and screen-shots on some, a gap in the folder numbers, a
    // "folder" that is a file, and files the scan must pass over.
    for (int k = 1; k <= 60; ++k) {
        if (k == 45)
            continue; // the progressive list ends here
        const fs::path folder = main / (k % 7 == 0 ? "SLOT" + std::to_string(k) : "Slot" + std::to_string(k));
        for (int n = 0; n <= 16; ++n) {
            if ((n + k) % 3 == 0)
                continue;
            const std::string name = (n + k) % 5 == 0 ? "SaveGame." : "savegame.";
            WriteSavegame(folder / (name + std::to_string(n)), "Level " + std::to_string(k * 100 + n),
                          static_cast<std::int16_t>(k * 17 - n * 300));
            if (n % 2 == 0)
                WriteFile(folder / ((n % 4 == 0 ? "Note" : "note") + std::to_string(n) + ".txt"),
                          "note " + std::to_string(n) + "\r\nof " + std::to_string(k) + "\x1B\r\n");
            if (n % 3 == 1)
                WriteFile(folder / ("SHOT" + std::to_string(n) + ".JPG"), "jpg");
        }
        WriteFile(folder / "savegame.007", "leading zero: not a slot");
        WriteFile(folder / ".hidden", "x");
    }
    WriteFile(main / "Slot46", "a file where a folder would be");
    WriteSavegame(main / "Empty" / "savegame.x", "not a slot", 1);
    WriteFile(main / "Short" / "savegame.2", "Tiny");
    WriteFile(main / "Short" / "note2.txt", "");
    WriteSavegame(game / "savegame.1", "In the game", 9);
    WriteSavegame(game / "SAVEGAME.0", "In the game", 8);

    for (const std::int16_t mode : {kFlagOff, kFlagOn}) {
        h.ctx.Prefs.AllSubfolders = mode;
        ScanArchive(h.ctx, 1);
        const std::string one = ScanDigest(h);
        EXPECT_GT(h.ctx.RowCount, 400);
        for (const int threads : {0, 2, 5, 8, 16, WorkerThreadCount()}) {
            ScanArchive(h.ctx, threads);
            EXPECT_EQ(ScanDigest(h), one) << "threads " << threads << " mode " << mode;
        }
    }
}

TEST_F(Scan, AHugeNoteIsReadOnlyAsFarAsTheListShows)
{
    const std::string big = std::string(kNoteReadMax - 1, 'a') + "\r\n" + std::string(100000, 'b') + "\r\n";
    WriteSavegame(game / "savegame.0", "Big", 1);
    WriteFile(game / "note0.txt", big);
    // A note of exactly the size read is whole: its final CR LF goes.
    WriteSavegame(game / "savegame.1", "Full", 2);
    WriteFile(game / "note1.txt", std::string(kNoteReadMax - 2, 'c') + "\r\n");
    ScanArchive(h.ctx);
    ASSERT_EQ(h.ctx.RowCount, 2);
    const SavegameEntry& cut = h.ctx.SavegameTable[0];
    EXPECT_TRUE(cut.NoteCut);
    EXPECT_EQ(cut.NoteText, std::string(kNoteReadMax - 1, 'a') + "\r"); // its line feed is past the cut
    EXPECT_EQ(kbtest::Snapshot(game)["note0.txt"], big); // the file itself is left alone
    const SavegameEntry& whole = h.ctx.SavegameTable[1];
    EXPECT_FALSE(whole.NoteCut);
    EXPECT_EQ(whole.NoteText, std::string(kNoteReadMax - 2, 'c'));
}

TEST_F(Scan, AFolderThatVanishesDuringScansNeverLeavesAHalfTable)
{
    for (int k = 1; k <= 40; ++k)
        for (int n = 0; n < 16; ++n)
            WriteSavegame(main / ("Slot" + std::to_string(k)) / ("savegame." + std::to_string(n)), "L", 1);
    // Slot20 comes and goes while the scans run.
    struct Mover {
        fs::path from, to;
        std::atomic<bool> done{false};
        std::thread thread{[this] {
            while (!done) {
                std::error_code ec;
                fs::rename(from, to, ec);
                fs::rename(to, from, ec);
            }
        }};
        ~Mover()
        {
            done = true;
            thread.join();
        }
    } mover{main / "Slot20", dir / "away"};
    for (int i = 0; i < 30; ++i) {
        ScanArchive(h.ctx, 8);
        ASSERT_EQ(h.view.lines.size(), static_cast<std::size_t>(h.ctx.RowCount));
        ASSERT_EQ(h.view.savegameTotal, std::to_string(h.ctx.RowCount));
        // Every folder read is there whole, in list order; Slot20 may be
        // missing, and the list may end before it.
        ASSERT_GE(h.ctx.FolderCount, 19);
        ASSERT_EQ(h.ctx.RowCount % 16, 0);
        ASSERT_GE(h.ctx.RowCount, 16 * (h.ctx.FolderCount - 1));
        for (int r = 0; r < h.ctx.RowCount; ++r) {
            const SavegameEntry& row = h.ctx.SavegameTable[static_cast<std::size_t>(r)];
            ASSERT_EQ(row.SlotNumber, r % 16);
            const int folder = r / 16 + 1;
            ASSERT_EQ(row.FolderIndex, folder < 20 || h.ctx.RowCount == 16 * h.ctx.FolderCount ? folder : folder + 1);
        }
    }
}

TEST_F(Scan, MoreSavegamesThanTheTableHoldsFillItAndSaySo)
{
    // 626 folders of 16 savegames: 10016 savegames for 10001 rows.
    const std::string bytes = kbtest::SavegameBytes("L", 1, 80);
    for (int k = 1; k <= 626; ++k)
        for (int n = 0; n < 16; ++n)
            WriteFile(main / ("Slot" + std::to_string(k)) / ("savegame." + std::to_string(n)), bytes);
    const auto before = kbtest::Snapshot(main).size();
    WriteSavegame(game / "savegame.0", "beyond the table", 2);
    ScanArchive(h.ctx, 1);
    EXPECT_EQ(h.ctx.RowCount, kTableCapacity);
    EXPECT_EQ(h.view.lines.size(), static_cast<std::size_t>(kTableCapacity));
    EXPECT_TRUE(h.ctx.TableOverflow);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.LastText().find("10001"), std::string::npos);
    EXPECT_EQ(kbtest::Snapshot(main).size(), before);
    // The pool stops at the same row.
    const std::string one = ScanDigest(h);
    ScanArchive(h.ctx, 8);
    EXPECT_EQ(ScanDigest(h), one);
    EXPECT_EQ(h.messages.shown.size(), 2u);
}

// The base name is code-page text: it finds the folders named with it in
// the file system's own form, letters beyond ASCII in any case.
TEST_F(Scan, ABaseNameBeyondAsciiFindsItsFoldersInAnyLetterCase)
{
    h.ctx.Archive.SubfolderBaseName = "\xDC"
                                      "bung"; // Übung in the code page
    WriteSavegame(main / fs::path(u8"übung1") / "savegame.0", "one", 1);
    WriteSavegame(main / fs::path(u8"ÜBUNG2") / "savegame.0", "two", 2);
    WriteSavegame(main / fs::path(u8"ubung3") / "savegame.0", "another name", 3);
    ScanArchive(h.ctx);
    ASSERT_EQ(h.ctx.FolderCount, 2);
    EXPECT_EQ(h.ctx.ArchiveFolders[0], main / fs::path(u8"übung1"));
    EXPECT_EQ(h.ctx.ArchiveFolders[1], main / fs::path(u8"ÜBUNG2"));
}
