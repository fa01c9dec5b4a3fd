#include <gtest/gtest.h>

#include "CodePageCases.h"
#include "Fakes.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "maintenance/SetNewArcForm.h"
#include "platform/CodePage.h"
#include "store/ArchiveFile.h"

using namespace kb;

namespace {

struct ArchiveDialog : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    SetNewArcForm form;
    void SetUp() override
    {
        h.ctx.Archive.SubfolderBaseName = "Slot";
        h.ctx.Archive.MainFolder = dir / "arc";
        h.ctx.Archive.GameFolder = dir / "game";
        h.ctx.Archive.GameExePath = dir / "game" / "tomb4.exe";
        h.ctx.Archive.MaxSavegameNumber = 15;
        h.ctx.Prefs.ArchiveFilePath = dir / "a.ksb";
        ImpostaValori(h.ctx, form);
    }
};

} // namespace

TEST_F(ArchiveDialog, OpensWithTheArchiveSettings)
{
    EXPECT_EQ(form.Label_PathArchivio, dir / "arc");
    EXPECT_EQ(form.Label_PathTr, dir / "game");
    EXPECT_EQ(form.Label_TrExe, dir / "game" / "tomb4.exe");
    EXPECT_EQ(form.Text_nome_dir, "Slot");
    EXPECT_EQ(form.Text_MaxSavegame, "15");
    EXPECT_EQ(form.Title, " Properties of archive: " + (dir / "a.ksb").string());
    EXPECT_FALSE(form.DialogResult);
}

TEST_F(ArchiveDialog, OkChecksTheFieldsInOrderAndStoresNothingOnAFailure)
{
    const std::string record = ArchiveToBytes(h.ctx.Archive);
    const struct {
        const char* name;
        std::function<void(SetNewArcForm&)> change;
        int message;
    } cases[] = {
        {"max blank", [](SetNewArcForm& f) { f.Text_MaxSavegame = "  "; }, 217},
        // The first failing check wins.
        {"max and folder blank",
         [](SetNewArcForm& f) {
             f.Text_MaxSavegame = "";
             f.Label_PathArchivio.clear();
         },
         217},
        {"main folder empty", [](SetNewArcForm& f) { f.Label_PathArchivio.clear(); }, 218},
        {"name of blanks", [](SetNewArcForm& f) { f.Text_nome_dir = "   "; }, 219},
        {"game folder empty", [](SetNewArcForm& f) { f.Label_PathTr.clear(); }, 220},
        {"program empty", [](SetNewArcForm& f) { f.Label_TrExe.clear(); }, 221},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNewArcForm f = form;
        c.change(f);
        h.ctx.ArchiveChanged = false;
        Pul_Ok_Click(h.ctx, f);
        EXPECT_EQ(h.messages.LastText(), GetResString(c.message));
        EXPECT_EQ(h.messages.shown.back().icon, Icon::Critical);
        EXPECT_FALSE(f.Closed);
        EXPECT_FALSE(f.DialogResult);
        EXPECT_FALSE(h.ctx.ArchiveChanged);
        EXPECT_EQ(ArchiveToBytes(h.ctx.Archive), record);
    }
}

TEST_F(ArchiveDialog, OkStoresTheFieldsAndTakesTheNumberAtTheStart)
{
    const struct {
        const char* typed;
        std::int16_t stored;
    } numbers[] = {{"12abc", 12}, {"abc", 0},  {" 1 0", 10},     {"2.5", 2},        {"3.5", 4},
                   {"-7x", -7},   {"1e1", 10}, {"32767", 32767}, {"-32768", -32768}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.typed);
        SetNewArcForm f = form;
        f.Text_MaxSavegame = n.typed;
        f.Text_nome_dir = "  New ";
        f.Label_PathArchivio = dir / "other";
        h.ctx.ArchiveChanged = false;
        Pul_Ok_Click(h.ctx, f);
        EXPECT_TRUE(f.Closed);
        EXPECT_TRUE(f.DialogResult);
        EXPECT_TRUE(h.ctx.ArchiveChanged);
        EXPECT_EQ(h.ctx.Archive.MaxSavegameNumber, n.stored);
        EXPECT_EQ(h.ctx.Archive.SubfolderBaseName, "New");
        EXPECT_EQ(h.ctx.Archive.MainFolder, dir / "other");
    }
}

TEST_F(ArchiveDialog, RefusesWhatCannotBeStored)
{
    const std::string record = ArchiveToBytes(h.ctx.Archive);
    const struct {
        const char* name;
        std::function<void(SetNewArcForm&)> change;
        int message;
    } cases[] = {
        {"number too big", [](SetNewArcForm& f) { f.Text_MaxSavegame = "40000"; }, 1600},
        {"number too small", [](SetNewArcForm& f) { f.Text_MaxSavegame = "-32769"; }, 1600},
        {"separator", [](SetNewArcForm& f) { f.Text_nome_dir = "a/b"; }, 1601},
        {"parent", [](SetNewArcForm& f) { f.Text_nome_dir = "..x"; }, 1601},
        {"windows character", [](SetNewArcForm& f) { f.Text_nome_dir = "Slot?"; }, 1601},
        {"device", [](SetNewArcForm& f) { f.Text_nome_dir = "com"; }, 1601},
        {"long path", [&](SetNewArcForm& f) { f.Label_PathTr = dir / std::string(260, 'p'); }, 1050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNewArcForm f = form;
        c.change(f);
        Pul_Ok_Click(h.ctx, f);
        const std::string expected = GetResString(c.message);
        const std::string marker = expected.substr(expected.find("~1") + 3, 12);
        EXPECT_NE(h.messages.LastText().find(marker), std::string::npos) << h.messages.LastText();
        EXPECT_FALSE(f.Closed);
        EXPECT_EQ(ArchiveToBytes(h.ctx.Archive), record);
    }
}

TEST_F(ArchiveDialog, BrowseFillsOnlyTheFormUntilOk)
{
    const std::string record = ArchiveToBytes(h.ctx.Archive);
    fs::create_directories(dir / "chosen");
    fs::path started;
    h.dialogs.getDir.scripts.push_back([&](GetDirForm& f) {
        started = f.OpenFolder;
        f.OpenFolder = dir / "chosen";
        OKButton_Click(h.ctx, f);
    });
    fs::create_directories(dir / "arc");
    pul_sfoglia_dir_Click(h.ctx, form);
    EXPECT_EQ(h.ctx.GetDirMode, kGetDirMainFolder);
    EXPECT_EQ(started, dir / "arc");
    EXPECT_EQ(form.Label_PathArchivio, dir / "chosen");
    // The chooser cancelled: the field stays.
    h.dialogs.getDir.scripts.push_back([&](GetDirForm& f) { CancelButton_Click(h.ctx, f); });
    pul_sfoglia_tr_Click(h.ctx, form);
    EXPECT_EQ(h.ctx.GetDirMode, kGetDirGameFolder);
    EXPECT_EQ(form.Label_PathTr, dir / "game");
    // A game folder chosen marks the archive as changed.
    h.dialogs.getDir.scripts.push_back([&](GetDirForm& f) {
        f.OpenFolder = dir / "chosen";
        OKButton_Click(h.ctx, f);
    });
    h.ctx.ArchiveChanged = false;
    pul_sfoglia_tr_Click(h.ctx, form);
    EXPECT_EQ(form.Label_PathTr, dir / "chosen");
    EXPECT_TRUE(h.ctx.ArchiveChanged);

    Pul_Cancel_Click(h.ctx, form);
    EXPECT_TRUE(form.Closed);
    EXPECT_FALSE(form.DialogResult);
    EXPECT_EQ(ArchiveToBytes(h.ctx.Archive), record);
}

TEST_F(ArchiveDialog, BrowseForTheGameProgram)
{
    h.fileDialogs.openAnswers.push_back(std::nullopt);
    pul_sfoglia_nome_tomb_Click(h.ctx, form);
    EXPECT_EQ(form.Label_TrExe, dir / "game" / "tomb4.exe");
    const FileDialogRequest& r = h.fileDialogs.openRequests.at(0);
    EXPECT_EQ(r.title, "Select tomb.exe application");
    EXPECT_EQ(r.filter, "Application files (.exe)|*.exe");
    EXPECT_EQ(r.initialFolder, dir / "game");
    EXPECT_TRUE(r.fileName.empty());
    h.fileDialogs.openAnswers.push_back(dir / "x" / "tomb4.exe");
    pul_sfoglia_nome_tomb_Click(h.ctx, form);
    EXPECT_EQ(form.Label_TrExe, dir / "x" / "tomb4.exe");
}

TEST_F(ArchiveDialog, ABaseNameOutsideTheCodePageIsRefusedOnAnyCodePage)
{
    for (const kbtest::CodePageCase& c : kbtest::kCodePageCases) {
        SCOPED_TRACE(c.text);
        const std::string record = ArchiveToBytes(h.ctx.Archive);
        h.messages.shown.clear();
        SetNewArcForm f = form;
        f.Text_nome_dir = c.text;
        Pul_Ok_Click(h.ctx, f);
        if (CharactersOutsideCodePage(c.text).empty()) {
            EXPECT_TRUE(f.Closed);
            EXPECT_EQ(CodePageToUtf8(h.ctx.Archive.SubfolderBaseName), c.text);
        } else {
            // Never stored as a look-alike ("Lodz") or as '?'.
            EXPECT_FALSE(f.Closed);
            ASSERT_EQ(h.messages.shown.size(), 1u);
            EXPECT_EQ(h.messages.LastText().substr(0, 16), GetResString(kStrNotInCodePage).substr(0, 16));
            EXPECT_NE(h.messages.LastText().find(CharactersOutsideCodePage(c.text).front()), std::string::npos);
            EXPECT_EQ(ArchiveToBytes(h.ctx.Archive), record);
        }
    }
}
