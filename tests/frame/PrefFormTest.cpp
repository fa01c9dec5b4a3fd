#include <gtest/gtest.h>

#include "Fakes.h"
#include "frame/MainCommands.h"
#include "frame/PrefForm.h"
#include "frame/GetDirForm.h"

using namespace kb;

namespace {

struct PrefDialog : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    void SetUp() override
    {
        h.ctx.Prefs.ShotFolder = dir / "shots";
        fs::create_directories(dir / "chosen");
    }
    void ChooseInChooser(bool ok)
    {
        h.dialogs.getDir.scripts.push_back([this, ok](GetDirForm& f) {
            title = f.Title;
            f.OpenFolder = dir / "chosen";
            if (ok)
                OKButton_Click(h.ctx, f);
            else
                CancelButton_Click(h.ctx, f);
        });
    }
    std::string title;
};

} // namespace

TEST_F(PrefDialog, OkStoresTheThreeSwitchesAndCancelKeepsThem)
{
    h.ctx.Prefs.CaptureEnabled = kFlagOn;
    h.ctx.Prefs.AllSubfolders = kFlagOff;
    h.ctx.Prefs.SoundEnabled = kFlagOff;
    PrefForm seen;
    h.dialogs.pref.scripts.push_back([&](PrefForm& f) {
        seen = f;
        f.Check_TutteLeDir = true;
        f.Check_AvvioAutomatico = false;
        f.Check_Suoni = true;
        Pul_Annulla_Click(h.ctx, f);
    });
    mnu_PrefManager_Click(h.ctx);
    EXPECT_TRUE(seen.Check_AvvioAutomatico);
    EXPECT_FALSE(seen.Check_TutteLeDir);
    EXPECT_FALSE(seen.Check_Suoni);
    EXPECT_EQ(seen.Label_DirScreenShot, dir / "shots");
    EXPECT_TRUE(h.sound.played.empty()); // sound effects were off
    EXPECT_EQ(h.ctx.Prefs.CaptureEnabled, kFlagOn);
    EXPECT_EQ(h.ctx.Prefs.SoundEnabled, kFlagOff);

    h.dialogs.pref.scripts.push_back([&](PrefForm& f) {
        f.Check_TutteLeDir = true;
        f.Check_AvvioAutomatico = false;
        f.Check_Suoni = true;
        Pul_Ok_Click(h.ctx, f);
        EXPECT_TRUE(f.Closed);
    });
    mnu_PrefManager_Click(h.ctx);
    EXPECT_EQ(h.ctx.Prefs.AllSubfolders, kFlagOn);
    EXPECT_EQ(h.ctx.Prefs.CaptureEnabled, kFlagOff);
    EXPECT_EQ(h.ctx.Prefs.SoundEnabled, kFlagOn);
    // The next sound is heard.
    PlaySoundEffect(h.ctx, 5);
    EXPECT_EQ(h.sound.played.size(), 1u);
}

TEST_F(PrefDialog, BrowseStoresTheFolderAtOnceEvenWhenThenCancelled)
{
    h.ctx.GetDirMode = kGetDirCopy; // the chooser was last used for a copy
    h.dialogs.pref.scripts.push_back([&](PrefForm& f) {
        ChooseInChooser(true);
        Pul_Sfoglia_Click(h.ctx, f);
        EXPECT_EQ(f.Label_DirScreenShot, dir / "chosen");
        Pul_Annulla_Click(h.ctx, f);
    });
    mnu_PrefManager_Click(h.ctx);
    EXPECT_EQ(h.ctx.GetDirMode, kGetDirPlain);
    EXPECT_EQ(title, " Select folder for screen-shot capture");
    EXPECT_EQ(h.ctx.Prefs.ShotFolder, dir / "chosen");
}

TEST_F(PrefDialog, BrowseCancelledInTheChooserChangesNothing)
{
    PrefForm form;
    ImpostaValori(h.ctx, form);
    ChooseInChooser(false);
    Pul_Sfoglia_Click(h.ctx, form);
    EXPECT_EQ(form.Label_DirScreenShot, dir / "shots");
    EXPECT_EQ(h.ctx.Prefs.ShotFolder, dir / "shots");
}

TEST_F(PrefDialog, TheTrashAndTheImportAtGameExitAreStoredByOk)
{
    h.ctx.Prefs.ImportAtGameExit = kFlagOn;
    for (const bool ok : {false, true}) {
        h.dialogs.pref.scripts.push_back([&, ok](PrefForm& f) {
            EXPECT_FALSE(f.Check_Cestino);
            EXPECT_TRUE(f.Check_ImportaUscita);
            EXPECT_FALSE(f.Check_ImportaSubito);
            f.Check_Cestino = true;
            f.Check_ImportaSubito = true;
            ok ? Pul_Ok_Click(h.ctx, f) : Pul_Annulla_Click(h.ctx, f);
        });
        mnu_PrefManager_Click(h.ctx);
        EXPECT_EQ(IsOn(h.ctx.Prefs.DeleteToTrash), ok);
        EXPECT_EQ(IsOn(h.ctx.Prefs.ImportAtGameExitUnasked), ok);
        EXPECT_TRUE(IsOn(h.ctx.Prefs.ImportAtGameExit));
    }
}
