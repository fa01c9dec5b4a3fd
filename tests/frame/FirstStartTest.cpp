#include <gtest/gtest.h>

#include "Fakes.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "frame/FileMenu.h"
#include "frame/StartUp.h"
#include "maintenance/SetNewArcForm.h"
#include "platform/FileHelpers.h"
#include "play/GameFinder.h"
#include "store/ArchiveFile.h"

using namespace kb;

namespace {

// A player's computer with the game in a Wine prefix, four savegames in it,
// and the program in a folder of its own.
struct FirstStart : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    fs::path game, program;

    void SetUp() override
    {
        h.ctx.Prefs.SoundEnabled = kFlagOn;
        const fs::path home = dir / "home";
        h.gameLocations.folders[KnownFolder::Home] = {home};
        game = home / ".wine" / "drive_c" / "GOG Games" / "Tomb Raider 4";
        fs::create_directories(game);
        kbtest::WriteFile(game / "tomb4.exe", "MZ");
        for (int i = 0; i < 4; ++i)
            kbtest::WriteSavegame(game / ("savegame." + std::to_string(i)), "Karnak",
                                  static_cast<std::int16_t>(10 + i));
        program = dir / "program";
        fs::create_directories(program);
        kbtest::WriteFile(program / "default_shot.jpg", "jpeg");
    }

    void Start() { StartUp(h.ctx, program / "kestrelbox", ""); }
};

} // namespace

TEST_F(FirstStart, TheGameFoundFillsNewsDialogAndNothingIsMadeBeforeOk)
{
    Start();
    const fs::path proposed = game.parent_path() / "Kestrelbox archive";
    // Click 1: the line of the game (it is chosen already; the player
    // clicks it all the same); click 2: "Use this game".
    h.dialogs.gioco.scripts.push_back([&](GiocoForm& form) {
        ASSERT_EQ(form.List_Giochi.size(), 1u);
        EXPECT_EQ(form.Label1, GetResString(kStrFinderChoose));
        EXPECT_TRUE(form.Pul_Sfoglia_Visible);
        form.List_Giochi_ListIndex = 0;
        List_Giochi_Click(h.ctx, form);
        EXPECT_TRUE(form.Pul_Ok_Enabled);
        Pul_Ok_Click(h.ctx, form);
    });
    // Click 3: Ok on the filled New dialog.
    h.dialogs.setNewArc.scripts.push_back([&](SetNewArcForm& form) {
        EXPECT_EQ(form.Label_PathTr, game);
        EXPECT_EQ(form.Label_TrExe, game / "tomb4.exe");
        EXPECT_EQ(form.Label_PathArchivio, proposed);
        EXPECT_EQ(form.Text_nome_dir, "Slot");
        EXPECT_EQ(form.Text_MaxSavegame, "15");
        EXPECT_FALSE(fs::exists(proposed));
        EXPECT_FALSE(fs::exists(program / "NoName.ksb"));
        Pul_Ok_Click(h.ctx, form);
    });
    OfferFoundGames(h.ctx);
    EXPECT_EQ(h.dialogs.gioco.shown, 1);
    EXPECT_EQ(h.dialogs.setNewArc.shown, 1);
    EXPECT_TRUE(FolderExists(proposed));
    EXPECT_EQ(h.ctx.RowCount, 4);
    EXPECT_EQ(h.ctx.SavegameTable[0].LevelName, "Karnak");

    // At exit the new archive gets its name, as every new one does; the
    // next start opens it and offers nothing.
    h.fileDialogs.saveAnswers.push_back(program / "Lara.ksb");
    ShutDown(h.ctx);
    ASSERT_TRUE(FileExists(program / "Lara.ksb"));
    kbtest::Harness next;
    next.gameLocations.folders = h.gameLocations.folders;
    StartUp(next.ctx, program / "kestrelbox", "");
    EXPECT_EQ(next.ctx.Prefs.ArchiveFilePath, program / "Lara.ksb");
    EXPECT_EQ(TrimPath(next.ctx.Archive.GameFolder), game);
    OfferFoundGames(next.ctx);
    EXPECT_EQ(next.dialogs.gioco.shown, 0);
}

TEST_F(FirstStart, CancelOrNotNowLeavesNoTrace)
{
    Start();
    const auto before = kbtest::Snapshot(dir.path());
    // "Not now" in the finder; then the game chosen but New cancelled.
    h.dialogs.gioco.scripts.push_back([&](GiocoForm& form) { Pul_Annulla_Click(h.ctx, form); });
    OfferFoundGames(h.ctx);
    EXPECT_EQ(h.dialogs.setNewArc.shown, 0);
    h.dialogs.gioco.scripts.push_back([&](GiocoForm& form) { Pul_Ok_Click(h.ctx, form); });
    h.dialogs.setNewArc.scripts.push_back([&](SetNewArcForm& form) { Pul_Cancel_Click(h.ctx, form); });
    OfferFoundGames(h.ctx);
    EXPECT_EQ(h.dialogs.setNewArc.shown, 1);
    EXPECT_TRUE(TrimPath(h.ctx.Prefs.ArchiveFilePath).empty());
    EXPECT_TRUE(TrimPath(h.ctx.Archive.GameFolder).empty());
    EXPECT_EQ(kbtest::Snapshot(dir.path()), before);
    EXPECT_FALSE(fs::exists(game.parent_path() / "Kestrelbox archive"));
}

TEST_F(FirstStart, NothingFoundIsSaidAndOtherFolderOpensAnEmptyNew)
{
    h.gameLocations.folders.clear();
    Start();
    h.dialogs.gioco.scripts.push_back([&](GiocoForm& form) {
        EXPECT_TRUE(form.List_Giochi.empty());
        EXPECT_EQ(form.Label1, GetResString(kStrFinderNoneFound));
        EXPECT_FALSE(form.Pul_Ok_Enabled);
        Pul_Ok_Click(h.ctx, form); // disabled: does nothing
        EXPECT_FALSE(form.Closed);
        Pul_Sfoglia_Click(h.ctx, form);
    });
    SetNewArcForm shown;
    h.dialogs.setNewArc.scripts.push_back([&](SetNewArcForm& form) { shown = form; });
    OfferFoundGames(h.ctx);
    EXPECT_EQ(h.dialogs.setNewArc.shown, 1);
    EXPECT_TRUE(shown.Label_PathTr.empty());
    EXPECT_TRUE(shown.Label_PathArchivio.empty());
}

TEST_F(FirstStart, ArchivePropertiesBrowseForTheGameFolderOffersTheGamesFound)
{
    Start();
    h.ctx.Archive.GameFolder = dir / "old game";
    SetNewArcForm form;
    ImpostaValori(h.ctx, form);

    // A game chosen: both its folder and its program are filled in.
    h.dialogs.gioco.scripts.push_back([&](GiocoForm& f) { Pul_Ok_Click(h.ctx, f); });
    pul_sfoglia_tr_Click(h.ctx, form);
    EXPECT_EQ(form.Label_PathTr, game);
    EXPECT_EQ(form.Label_TrExe, game / "tomb4.exe");
    EXPECT_TRUE(h.ctx.ArchiveChanged);
    EXPECT_EQ(h.dialogs.getDir.shown, 0);

    // "Other folder ..." leads to the folder chooser; Cancel to nothing.
    h.dialogs.gioco.scripts.push_back([&](GiocoForm& f) { Pul_Sfoglia_Click(h.ctx, f); });
    pul_sfoglia_tr_Click(h.ctx, form);
    EXPECT_EQ(h.dialogs.getDir.shown, 1);
    h.dialogs.gioco.scripts.push_back([&](GiocoForm& f) { Pul_Annulla_Click(h.ctx, f); });
    pul_sfoglia_tr_Click(h.ctx, form);
    EXPECT_EQ(h.dialogs.getDir.shown, 1);
    EXPECT_EQ(form.Label_PathTr, game);

    // With nothing found the chooser opens at once.
    h.gameLocations.folders.clear();
    pul_sfoglia_tr_Click(h.ctx, form);
    EXPECT_EQ(h.dialogs.gioco.shown, 3);
    EXPECT_EQ(h.dialogs.getDir.shown, 2);
}
