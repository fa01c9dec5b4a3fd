#include <gtest/gtest.h>

#include "../store/ArchiveCommandsFixture.h"
#include "frame/FileMenu.h"
#include "maintenance/SetNewArcForm.h"
#include "store/ArchiveFile.h"

using namespace kb;
using kbtest::WriteFile;
using kbtest::WriteSavegame;

TEST_F(ArchiveCommands, LoadReplacesTheArchiveAndScansIt)
{
    const ArchiveProperties other = Record("b");
    WriteSavegame(other.MainFolder / "Slot1" / "savegame.0", "Loaded", 9);
    ASSERT_TRUE(WriteArchiveFile(dir / "b.ksb", other));
    h.ctx.Archive = Record("a");
    h.fileDialogs.openAnswers.push_back(dir / "b.ksb");
    mnu_Load_Click(h.ctx);
    const FileDialogRequest& r = h.fileDialogs.openRequests.at(0);
    EXPECT_EQ(r.title, "Load savegame archive");
    EXPECT_EQ(r.filter, "Kestrelbox archive (.ksb)|*.ksb");
    EXPECT_EQ(r.initialFolder, h.ctx.ProgramFolder);
    EXPECT_EQ(h.ctx.Prefs.ArchiveFilePath, dir / "b.ksb");
    EXPECT_EQ(h.ctx.Archive.MainFolder, other.MainFolder);
    EXPECT_EQ(h.ctx.RowCount, 1);
    EXPECT_EQ(h.ctx.SavegameTable[0].LevelName, "Loaded");
}

TEST_F(ArchiveCommands, LoadOfADamagedFileKeepsTheCurrentArchive)
{
    h.ctx.Archive = Record("a");
    h.ctx.Prefs.ArchiveFilePath = dir / "a.ksb";
    WriteFile(dir / "short.ksb", std::string(1029, ' '));
    for (const fs::path& bad : {dir / "short.ksb", dir / "missing.ksb"}) {
        h.fileDialogs.openAnswers.push_back(bad);
        mnu_Load_Click(h.ctx);
        EXPECT_NE(h.messages.LastText().find(bad.string()), std::string::npos);
        EXPECT_EQ(h.ctx.Prefs.ArchiveFilePath, dir / "a.ksb");
        EXPECT_EQ(h.ctx.Archive.MainFolder, dir / "a-arc");
    }
    // Cancel changes nothing and says nothing.
    const auto shown = h.messages.shown.size();
    mnu_Load_Click(h.ctx);
    EXPECT_EQ(h.messages.shown.size(), shown);
    EXPECT_EQ(h.ctx.Prefs.ArchiveFilePath, dir / "a.ksb");
}

TEST_F(ArchiveCommands, NewCancelledPutsTheOldArchiveBack)
{
    h.ctx.Archive = Record("a");
    h.ctx.Archive.MaxSavegameNumber = 9;
    h.ctx.Archive.SavegameCount = 77;
    h.ctx.Prefs.ArchiveFilePath = dir / "a.ksb";
    const std::string before = ArchiveToBytes(h.ctx.Archive);
    ArchiveProperties seen;
    std::string title;
    h.dialogs.setNewArc.scripts.push_back([&](SetNewArcForm& form) {
        seen = h.ctx.Archive;
        title = form.Title;
        // Everything typed and browsed is dropped by Cancel.
        form.Label_PathArchivio = dir / "elsewhere";
        form.Text_nome_dir = "Other";
        form.Text_MaxSavegame = "3";
        Pul_Cancel_Click(h.ctx, form);
    });
    mnu_New_Click(h.ctx);
    EXPECT_EQ(ArchiveToBytes(h.ctx.Archive), before);
    EXPECT_EQ(h.ctx.Archive.SavegameCount, 77);
    EXPECT_EQ(h.dialogs.setNewArc.shown, 1);
    EXPECT_EQ(title, " Properties of archive: " + (h.ctx.ProgramFolder / "NoName.ksb").string());
    // The dialog was filled with the defaults of a new archive.
    EXPECT_EQ(seen.SubfolderBaseName, "Slot");
    EXPECT_EQ(seen.MaxSavegameNumber, 15);
    EXPECT_TRUE(seen.MainFolder.empty());
    EXPECT_EQ(h.ctx.Archive.MainFolder, dir / "a-arc");
    EXPECT_EQ(h.ctx.Prefs.ArchiveFilePath, dir / "a.ksb");
    EXPECT_EQ(h.view.clears, 0); // nothing was scanned
}

TEST_F(ArchiveCommands, NewConfirmedScansTheNewArchive)
{
    const ArchiveProperties fresh = Record("n");
    WriteSavegame(fresh.MainFolder / "Slot1" / "savegame.0", "New one", 1);
    h.dialogs.setNewArc.scripts.push_back([&](SetNewArcForm& form) {
        form.Label_PathArchivio = fresh.MainFolder;
        form.Label_PathTr = fresh.GameFolder;
        form.Label_TrExe = fresh.GameExePath;
        Pul_Ok_Click(h.ctx, form);
        EXPECT_TRUE(form.Closed);
    });
    mnu_New_Click(h.ctx);
    EXPECT_EQ(h.ctx.Prefs.ArchiveFilePath, h.ctx.ProgramFolder / "NoName.ksb");
    EXPECT_TRUE(h.ctx.ArchiveChanged);
    EXPECT_EQ(h.ctx.RowCount, 1);
}
