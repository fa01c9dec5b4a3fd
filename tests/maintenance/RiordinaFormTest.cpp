#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sys/stat.h>

#include "CodePageCases.h"
#include "Fakes.h"
#include "Manifest.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "frame/MainCommands.h"
#include "maintenance/RiordinaForm.h"
#include "store/InfoFile.h"
#include "store/List.h"
#include "store/Scan.h"

using namespace kb;
using kbtest::ReadFile;
using kbtest::Snapshot;
using kbtest::WriteFile;
using kbtest::WriteSavegame;

namespace {

struct Row {
    std::string level;
    std::int16_t counter;
    std::int16_t folder = 1; // 0: the game folder
};

void FillTable(Context& ctx, const std::vector<Row>& rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SavegameEntry& e = ctx.SavegameTable[i];
        e = SavegameEntry{};
        e.LevelName = rows[i].level;
        e.SaveCounter = rows[i].counter;
        e.FolderIndex = rows[i].folder;
    }
    ctx.RowCount = static_cast<std::int16_t>(rows.size());
}

std::vector<Row> SameLevel(int count)
{
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({"Level", static_cast<std::int16_t>(i + 1)});
    return rows;
}

// How many savegames each new sub-folder gets, in order.
std::vector<int> FolderSizes(const ReorderPlan& plan)
{
    std::vector<int> sizes;
    for (const ReorderStep& s : plan.Steps)
        if (s.Folder > 0) {
            if (static_cast<int>(sizes.size()) < s.Folder)
                sizes.push_back(0);
            EXPECT_EQ(s.Slot, sizes.back()); // numbered from 0 without gaps
            ++sizes.back();
        }
    return sizes;
}

} // namespace

TEST(ReorderSort, ExchangeSortOrderAgainstHandWorkedCases)
{
    kbtest::Harness h;
    const struct {
        std::vector<std::int16_t> counters;
        std::vector<std::int16_t> order;
        bool resorted;
    } cases[] = {
        // Equal counters change places: row 1 ends before row 0 (a stable
        // sort would keep 0 before 1).
        {{2, 2, 1}, {2, 1, 0}, true},
        // p=0: 5↔2, 2↔1 gives 3,0,2,1,4; p=1: 5↔2 gives 3,1,2,0,4;
        // p=2: 5↔2 gives 3,1,4,0,2.
        {{5, 2, 5, 1, 2}, {3, 1, 4, 0, 2}, true},
        {{-3, 0, 0, 32767}, {0, 1, 2, 3}, false},
        {{32767, -32768}, {1, 0}, true}, // a signed comparison
        {{}, {}, false},
    };
    for (const auto& c : cases) {
        std::vector<Row> rows;
        for (std::int16_t k : c.counters)
            rows.push_back({"L", k});
        FillTable(h.ctx, rows);
        bool resorted = !c.resorted;
        EXPECT_EQ(ExchangeSortedOrder(h.ctx, resorted), c.order);
        EXPECT_EQ(resorted, c.resorted);
    }
}

TEST(ReorderSort, MatchesThePlainExchangeSortOnLongTables)
{
    // The plain form of the sort, step by step, on counters with many
    // repeats, runs and descents.
    kbtest::Harness h;
    std::vector<Row> rows;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int kind = (seed >> 8) % 4;
        const auto counter = static_cast<std::int16_t>(kind == 0 ? i : kind == 1 ? 3000 - i : (seed >> 12) % 50);
        rows.push_back({"L", counter});
    }
    FillTable(h.ctx, rows);
    std::vector<std::int16_t> expected(rows.size());
    for (std::size_t p = 0; p < rows.size(); ++p)
        expected[p] = static_cast<std::int16_t>(p);
    for (std::size_t p = 0; p + 1 < rows.size(); ++p)
        for (std::size_t q = p + 1; q < rows.size(); ++q)
            if (rows[static_cast<std::size_t>(expected[p])].counter >
                rows[static_cast<std::size_t>(expected[q])].counter)
                std::swap(expected[p], expected[q]);
    bool resorted = false;
    EXPECT_EQ(ExchangeSortedOrder(h.ctx, resorted), expected);
    EXPECT_TRUE(resorted);
}

TEST(ReorderPlanTest, LayoutExamples)
{
    std::vector<Row> alternating;
    for (int i = 0; i < 4; ++i)
        alternating.push_back({i % 2 ? "B" : "A", static_cast<std::int16_t>(i)});
    // Level name and counter alone make no equal (no files here).
    const std::vector<Row> equals = {{"L", 5, 0}, {"L", 5, 1}, {"M", 6, 1}, {"M", 6, 0}, {"L", 7, 1}};
    const struct {
        const char* name;
        std::vector<Row> rows;
        std::int16_t max, cap;
        bool apart, equal;
        std::vector<int> sizes;
        int equalCount;
    } cases[] = {
        {"40 savegames", SameLevel(40), 15, 0, false, false, {16, 16, 8}, 0},
        {"cap of 10", SameLevel(25), 15, 10, false, false, {10, 10, 5}, 0},
        {"cap above the max", SameLevel(20), 3, 10, false, false, {4, 4, 4, 4, 4}, 0},
        {"alternating levels", alternating, 15, 0, true, false, {1, 1, 1, 1}, 0},
        {"alternating levels mixed", alternating, 15, 0, false, false, {4}, 0},
        {"same names and counters", equals, 15, 0, false, true, {3}, 0},
        {"equals kept when off", equals, 15, 0, false, false, {3}, 0},
        {"negative max", SameLevel(3), -1, 0, false, false, {1, 1, 1}, 0},
        {"empty table", {}, 15, 0, false, true, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kbtest::Harness h;
        FillTable(h.ctx, c.rows);
        RiordinaForm form;
        form.NewMaxSavegameNumber = c.max;
        form.MaxPerSubfolder = c.cap;
        form.KeepLevelsApart = c.apart;
        form.RemoveEqualSavegames = c.equal;
        const ReorderPlan plan = PlanReorder(h.ctx, form);
        EXPECT_EQ(FolderSizes(plan), c.sizes);
        EXPECT_EQ(plan.EqualCount, c.equalCount);
        EXPECT_EQ(plan.Folders, static_cast<int>(c.sizes.size()));
    }
}

TEST(ReorderNumbers, FieldsTakeNumbersAndRefuseTheRest)
{
    kbtest::Harness h;
    RiordinaForm form;
    const struct {
        const char* text;
        std::int16_t value; // after the change, from 7
        int message; // 0: none
    } cases[] = {
        {"12", 12, 0},
        {" +3 ", 3, 0},
        {"2.5", 2, 0},
        {"3.5", 4, 0},
        {"-1.5", -2, 0},
        {"1e1", 10, 0},
        {"", 0, 0},
        {"12abc", 7, kStrMaxSavegameDigitsOnly},
        {"1 2", 7, kStrMaxSavegameDigitsOnly},
        {"40000", 7, kStrNotAnInt16},
        {"-32769", 7, kStrNotAnInt16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        h.messages.shown.clear();
        form.NewMaxSavegameNumber = 7;
        form.Text_MaxSavegame = c.text;
        Text_MaxSavegame_Change(h.ctx, form);
        EXPECT_EQ(form.NewMaxSavegameNumber, c.value);
        ASSERT_EQ(h.messages.shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(h.messages.LastText(),
                      c.message == kStrNotAnInt16 ? Res(kStrNotAnInt16, c.text) : GetResString(c.message));
        }
    }
    form.MaxPerSubfolder = 4;
    form.Text_MaxPerCartella = "x";
    Text_MaxPerCartella_Change(h.ctx, form);
    EXPECT_EQ(form.MaxPerSubfolder, 4);
    EXPECT_EQ(h.messages.LastText(), "Type only digits, please");
}

namespace {

// An old archive of progressive sub-folders with notes and screen-shots, a
// game folder, and a folder for the new tree.
struct Reorder : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    RiordinaForm form;
    fs::path old, game, target;
    void SetUp() override
    {
        old = dir / "old";
        game = dir / "game";
        target = dir / "new";
        fs::create_directories(old);
        fs::create_directories(game);
        fs::create_directories(target);
        h.ctx.Archive.MainFolder = old;
        h.ctx.Archive.SubfolderBaseName = "Slot";
        h.ctx.Archive.GameFolder = game;
        h.ctx.Archive.MaxSavegameNumber = 15;
        h.ctx.ProgramFolder = dir / "prog";
        h.ctx.TempFolder = dir / "prog" / "temp";
    }
    void Savegame(const fs::path& folder, int n, const std::string& level, std::int16_t counter, bool extras = true)
    {
        WriteSavegame(folder / ("savegame." + std::to_string(n)), level, counter);
        if (extras) {
            WriteFile(folder / ("note" + std::to_string(n) + ".txt"), "note " + std::to_string(counter));
            WriteFile(folder / ("shot" + std::to_string(n) + ".jpg"), "jpg " + std::to_string(counter));
        }
    }
    void Open(const std::string& base = "Slot", const std::string& max = "15")
    {
        ScanArchive(h.ctx);
        ImpostaValori(h.ctx, form);
        form.Text_PercorsoBase = target;
        Text_PercorsoBase_Change(h.ctx, form);
        form.Text_NomeCartelle = base;
        Text_NomeCartelle_Change(h.ctx, form);
        form.Text_MaxSavegame = max;
        Text_MaxSavegame_Change(h.ctx, form);
    }
    void Tick(bool RiordinaForm::*check, void (*handler)(Context&, RiordinaForm&))
    {
        form.*check = true;
        handler(h.ctx, form);
    }
};

} // namespace

TEST_F(Reorder, BuildsTheNewTreeInCounterOrderWithNotesShotsAndInfoFiles)
{
    fs::create_directories(old / "Slot1");
    fs::create_directories(old / "Slot2");
    Savegame(old / "Slot1", 0, "Cairo", 30);
    Savegame(old / "Slot1", 1, "Cairo", 10, false);
    Savegame(old / "Slot2", 0, "Giza", 20);
    Savegame(game, 0, "Giza", 40); // the game folder is never copied
    h.ctx.Archive.MaxSavegameNumber = 1; // info files list savegame.0 and .1
    Open("Re", "1");
    Tick(&RiordinaForm::Check_CreaInfo, Check_CreaInfo_Click);
    std::vector<int> progress;
    form.ProgressChanged = [&](const RiordinaForm& f) { progress.push_back(f.ProgressBar1); };
    const auto oldTree = Snapshot(old);
    Pul_Riordina_Click(h.ctx, form);

    std::map<std::string, std::string> expected = {
        {"Re1/savegame.0", kbtest::SavegameBytes("Cairo", 10, 200, 'a' + 10)},
        {"Re1/savegame.1", kbtest::SavegameBytes("Giza", 20, 200, 'a' + 4)},
        {"Re1/note1.txt", "note 20"},
        {"Re1/shot1.jpg", "jpg 20"},
        {"Re2/savegame.0", kbtest::SavegameBytes("Cairo", 30, 200, 'a' + 14)},
        {"Re2/note0.txt", "note 30"},
        {"Re2/shot0.jpg", "jpg 30"},
    };
    auto tree = Snapshot(target);
    EXPECT_NE(tree["Re1/info.txt"].find("savegame.1  20  Giza"), std::string::npos);
    EXPECT_NE(tree["Re2/info.txt"].find("savegame.0  30  Cairo"), std::string::npos);
    // The same text as the info file written over the new folder itself.
    std::int16_t count = 0;
    EXPECT_EQ(tree["Re1/info.txt"], InfoFileSection(h.ctx, target / "Re1", count));
    EXPECT_EQ(count, 2);
    tree.erase("Re1/info.txt");
    tree.erase("Re2/info.txt");
    EXPECT_EQ(tree, expected);
    EXPECT_EQ(Snapshot(old), oldTree); // untouched without "delete old archive"

    EXPECT_EQ(h.messages.LastText(), "Created new archive in \"" + target.string() +
                                         "\"\rSubfolders name = \"Re\"\rSavegames = 3\rSubfolders = 2\r"
                                         "Equal savegames erased = 0\rSome savegames were been re-sorted");
    EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
    // The new tree is the archive now.
    EXPECT_TRUE(form.Closed);
    EXPECT_TRUE(h.ctx.ArchiveChanged);
    EXPECT_EQ(h.ctx.Archive.MainFolder, target);
    EXPECT_EQ(h.ctx.Archive.SubfolderBaseName, "Re");
    EXPECT_EQ(h.ctx.Archive.MaxSavegameNumber, 1);
    EXPECT_EQ(h.ctx.RowCount, 4);
    EXPECT_EQ(h.ctx.FolderCount, 2);
}

TEST_F(Reorder, AnEmptyTableCreatesNoFolder)
{
    Open();
    Pul_Riordina_Click(h.ctx, form);
    EXPECT_TRUE(Snapshot(target).empty());
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_EQ(h.messages.LastText(), "Created new archive in \"" + target.string() +
                                         "\"\rSubfolders name = \"Slot\"\rSavegames = 0\rSubfolders = 0\r"
                                         "Equal savegames erased = 0\rAll savegames were in correct order");
}

TEST_F(Reorder, ChecksStopTheRunBeforeAnythingIsCopied)
{
    fs::create_directories(old / "Slot1");
    Savegame(old / "Slot1", 0, "Cairo", 1);
    fs::create_directories(target / "Used1");
    const struct {
        const char* name;
        std::function<void(RiordinaForm&)> change;
        int message;
    } cases[] = {
        {"no folder", [](RiordinaForm& f) { f.NewMainFolder.clear(); }, 191},
        {"missing folder", [&](RiordinaForm& f) { f.NewMainFolder = dir / "nothing"; }, 191},
        {"no name", [](RiordinaForm& f) { f.NewSubfolderBaseName.clear(); }, 192},
        {"no max", [](RiordinaForm& f) { f.NewMaxSavegameNumber = 0; }, 193},
        {"in use", [](RiordinaForm& f) { f.NewSubfolderBaseName = "used"; }, 194},
        {"separator", [](RiordinaForm& f) { f.NewSubfolderBaseName = "a/b"; }, 1601},
        {"windows character", [](RiordinaForm& f) { f.NewSubfolderBaseName = "a|b"; }, 1601},
        // Not taken for "Use?", which would match the folder Used1.
        {"outside the code page", [](RiordinaForm& f) { f.NewSubfolderBaseName = kbtest::u8str(u8"Use☃"); }, 1054},
        {"new inside old, deleting",
         [&](RiordinaForm& f) {
             f.NewMainFolder = old / "Slot1";
             f.DeleteOldArchive = true;
         },
         1603},
    };
    const auto before = Snapshot(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        c.change(form);
        Pul_Riordina_Click(h.ctx, form);
        EXPECT_EQ(h.messages.LastText().substr(0, 12), GetResString(c.message).substr(0, 12));
        EXPECT_EQ(h.messages.shown.back().icon, Icon::Critical);
        EXPECT_FALSE(form.Closed);
        EXPECT_EQ(Snapshot(dir.path()), before);
        EXPECT_EQ(h.ctx.Archive.MainFolder, old);
    }
    // The same folder without deleting is allowed: the new tree goes beside
    // the old savegames.
    Open();
    form.NewMainFolder = old / "Slot1";
    Pul_Riordina_Click(h.ctx, form);
    EXPECT_TRUE(fs::exists(old / "Slot1" / "Slot1" / "savegame.0"));
}

TEST_F(Reorder, DeleteOldArchiveRemovesWhatWasCopiedAndKeepsTheRest)
{
    fs::create_directories(old / "Slot1");
    fs::create_directories(old / "Slot2");
    fs::create_directories(old / "Slot4"); // after the gap: not part of the archive
    Savegame(old / "Slot1", 0, "Cairo", 1);
    Savegame(old / "Slot1", 1, "Cairo", 1); // equal: dropped
    Savegame(old / "Slot2", 0, "Giza", 2);
    WriteFile(old / "Slot2" / "info.txt", "old info");
    WriteFile(old / "Slot2" / "readme.doc", "not a savegame");
    Savegame(old / "Slot4", 0, "Far", 9);
    WriteFile(old / "arc.ksb", "archive file");
    Open();
    Tick(&RiordinaForm::Check_EliminaSorgente, Check_EliminaSorgente_Click);
    Tick(&RiordinaForm::Check_EliminaUguali, Check_EliminaUguali_Click);
    std::vector<int> progress;
    form.ProgressChanged = [&](const RiordinaForm& f) { progress.push_back(f.ProgressBar1); };
    Pul_Riordina_Click(h.ctx, form);

    EXPECT_FALSE(fs::exists(old / "Slot1"));
    const std::map<std::string, std::string> left = {
        {"Slot2/readme.doc", "not a savegame"},
        {"Slot4/savegame.0", kbtest::SavegameBytes("Far", 9, 200, 'a' + 9)},
        {"Slot4/note0.txt", "note 9"},
        {"Slot4/shot0.jpg", "jpg 9"},
        {"arc.ksb", "archive file"},
    };
    EXPECT_EQ(Snapshot(old), left);
    const auto tree = Snapshot(target);
    EXPECT_EQ(tree.size(), 6u);
    EXPECT_EQ(tree.at("Slot1/savegame.0"), kbtest::SavegameBytes("Cairo", 1, 200, 'a' + 1));
    EXPECT_EQ(tree.at("Slot1/savegame.1"), kbtest::SavegameBytes("Giza", 2, 200, 'a' + 2));
    EXPECT_NE(h.messages.LastText().find("Savegames = 2\rSubfolders = 1\rEqual savegames erased = 1\r"),
              std::string::npos);
    // Copy phase in the first half of the bar (33 and 67 halved to even),
    // deletion in the second.
    EXPECT_EQ(progress, (std::vector<int>{16, 34, 50, 75, 100}));
}

TEST_F(Reorder, AFailedCopyKeepsTheWholeOldArchive)
{
    fs::create_directories(old / "Slot1");
    Savegame(old / "Slot1", 0, "Cairo", 1);
    Savegame(old / "Slot1", 1, "Cairo", 2);
    Savegame(old / "Slot1", 2, "Cairo", 3);
    Open();
    Tick(&RiordinaForm::Check_EliminaSorgente, Check_EliminaSorgente_Click);
    // A savegame that vanished after the scan can't be copied.
    fs::remove(old / "Slot1" / "savegame.1");
    const auto oldTree = Snapshot(old);
    Pul_Riordina_Click(h.ctx, form);

    EXPECT_EQ(Snapshot(old), oldTree);
    const std::string& text = h.messages.LastText();
    EXPECT_NE(text.find("Savegames = 2\r"), std::string::npos) << text;
    EXPECT_NE(text.find("\r1 files could not be copied"), std::string::npos) << text;
    EXPECT_NE(text.find((old / "Slot1" / "savegame.1").string()), std::string::npos) << text;
    EXPECT_NE(text.find("The old archive was not deleted."), std::string::npos) << text;
    // The old archive stays in use.
    EXPECT_EQ(h.ctx.Archive.MainFolder, old);
    EXPECT_EQ(h.ctx.RowCount, 2);
}

TEST_F(Reorder, ANoteOrScreenShotTheScanFoundAndTheCopyCantReadKeepsTheOldArchive)
{
    for (const char* lost : {"note1.txt", "shot1.jpg"}) {
        SCOPED_TRACE(lost);
        fs::remove_all(old / "Slot1");
        fs::remove_all(target);
        fs::create_directories(old / "Slot1");
        fs::create_directories(target);
        Savegame(old / "Slot1", 0, "Cairo", 1);
        Savegame(old / "Slot1", 1, "Cairo", 2);
        Open();
        Tick(&RiordinaForm::Check_EliminaSorgente, Check_EliminaSorgente_Click);
        fs::remove(old / "Slot1" / lost); // listed by the scan, gone for the copy
        const auto oldTree = Snapshot(old);
        Pul_Riordina_Click(h.ctx, form);

        EXPECT_EQ(Snapshot(old), oldTree);
        const std::string& text = h.messages.LastText();
        EXPECT_NE(text.find("\r1 files could not be copied"), std::string::npos) << text;
        EXPECT_NE(text.find((old / "Slot1" / lost).string()), std::string::npos) << text;
        EXPECT_NE(text.find("The old archive was not deleted."), std::string::npos) << text;
        EXPECT_EQ(h.ctx.Archive.MainFolder, old);
    }
}

TEST_F(Reorder, AFolderThatCannotBeCreatedStopsTheRun)
{
    fs::create_directories(old / "Slot1");
    for (int n = 0; n < 3; ++n)
        Savegame(old / "Slot1", n, "Cairo", static_cast<std::int16_t>(n + 1));
    Open("Slot", "0.6"); // rounds to 1: two per sub-folder
    Tick(&RiordinaForm::Check_EliminaSorgente, Check_EliminaSorgente_Click);
    WriteFile(target / "Slot2", "a file in the way");
    const auto oldTree = Snapshot(old);
    Pul_Riordina_Click(h.ctx, form);
    EXPECT_EQ(Snapshot(old), oldTree);
    // Seen before the first copy: nothing of the new tree was made.
    EXPECT_EQ(h.messages.LastText(), Res(kStrSubfolderTaken, DisplayPath(target / "Slot2")));
    EXPECT_EQ(ReadFile(target / "Slot2"), "a file in the way");
    EXPECT_FALSE(fs::exists(target / "Slot1"));
    EXPECT_FALSE(form.Closed);
    EXPECT_EQ(h.ctx.Archive.MainFolder, old);
}

TEST_F(Reorder, BrowseButtonsOpenTheChooserInTheirModes)
{
    Open();
    fs::create_directories(dir / "chosen");
    h.dialogs.getDir.scripts.push_back([&](GetDirForm& f) {
        EXPECT_EQ(f.OpenFolder, old); // the current main folder
        f.OpenFolder = dir / "chosen";
        OKButton_Click(h.ctx, f);
    });
    Pul_PercorsoBase_Click(h.ctx, form);
    EXPECT_EQ(h.ctx.GetDirMode, kGetDirNewArchive);
    EXPECT_EQ(form.Text_PercorsoBase, dir / "chosen");
    EXPECT_EQ(form.NewMainFolder, dir / "chosen");
    Pul_CopiaShot_Click(h.ctx, form);
    EXPECT_EQ(h.ctx.GetDirMode, kGetDirShots);
    EXPECT_EQ(h.dialogs.getDir.shown, 2);
    Pul_Annulla_Click(h.ctx, form);
    EXPECT_TRUE(form.Closed);
}

TEST_F(Reorder, TheMainWindowCommandOpensAFreshDialog)
{
    h.dialogs.riordina.scripts.push_back([&](RiordinaForm& f) {
        EXPECT_TRUE(f.NewMainFolder.empty());
        EXPECT_EQ(f.NewMaxSavegameNumber, 0);
        EXPECT_FALSE(f.Check_EliminaSorgente);
        EXPECT_EQ(f.ProgressBar1, 0);
    });
    mnu_Reorder_Click(h.ctx);
    EXPECT_EQ(h.dialogs.riordina.shown, 1);
    EXPECT_TRUE(h.messages.shown.empty());
}

TEST_F(Reorder, InfoFilesMarkASavegameWhoseHeaderIsShort)
{
    fs::create_directories(old / "Slot1");
    Savegame(old / "Slot1", 0, "Cairo", 5);
    WriteFile(old / "Slot1" / "savegame.1", "short");
    Open();
    Tick(&RiordinaForm::Check_CreaInfo, Check_CreaInfo_Click);
    Pul_Riordina_Click(h.ctx, form);
    std::int16_t count = 0;
    const std::string info = ReadFile(target / "Slot1" / "info.txt");
    EXPECT_EQ(info, InfoFileSection(h.ctx, target / "Slot1", count));
    EXPECT_EQ(count, 2);
    EXPECT_NE(info.find("?  "), std::string::npos) << info;
}

TEST_F(Reorder, ABaseNameBeyondAsciiNamesTheFoldersInTheFileSystemsForm)
{
    fs::create_directories(old / "Slot1");
    Savegame(old / "Slot1", 0, "Cairo", 5);
    Open("Caf\xC3\xA9"); // typed, UTF-8
    Pul_Riordina_Click(h.ctx, form);
    EXPECT_TRUE(fs::exists(target / kb::PathFromNarrow(kb::NameFromCodePage("Caf\xE9") + "1") / "savegame.0"));
    EXPECT_EQ(h.ctx.Archive.SubfolderBaseName, "Caf\xE9"); // the archive keeps code-page text
    EXPECT_EQ(h.ctx.RowCount, 1);
}

namespace {

// The savegame files under root, relative to it.
std::set<std::string> SavegameFiles(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& [name, bytes] : Snapshot(root))
        if (name.find("/savegame.") != std::string::npos)
            files.insert(name);
    return files;
}

// The archived rows of the table, by their path below root.
std::set<std::string> ArchivedRows(const Context& ctx, const fs::path& root)
{
    std::set<std::string> rows;
    for (int i = 0; i < ctx.RowCount; ++i) {
        const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(i)];
        if (row.FolderIndex != 0)
            rows.insert(fs::relative(SavegamePath(ctx, row), root).generic_string());
    }
    return rows;
}

} // namespace

TEST_F(Reorder, EqualMeansTheSameBytesAndLosesNoNoteOrScreenShot)
{
    fs::create_directories(old / "Slot1");
    fs::create_directories(old / "Slot2");
    // Three contents under one level name and counter, as a player's new
    // game starts its count again.
    const std::string a = kbtest::SavegameBytes("Cairo", 2, 200, 'p');
    const std::string b = kbtest::SavegameBytes("Cairo", 2, 200, 'q');
    const std::string c = kbtest::SavegameBytes("Cairo", 2, 200, 'r');
    auto put = [](const fs::path& folder, int n, const std::string& bytes, const char* note, const char* shot) {
        WriteFile(folder / ("savegame." + std::to_string(n)), bytes);
        if (note)
            WriteFile(folder / ("note" + std::to_string(n) + ".txt"), note);
        if (shot)
            WriteFile(folder / ("shot" + std::to_string(n) + ".jpg"), shot);
    };
    // The sort takes game/1 to the front and Slot1/0 to the end, behind
    // game/0: a copy of Slot1/0 that the run never copies.
    put(game, 0, c, nullptr, nullptr);
    WriteSavegame(game / "savegame.1", "Giza", 1);
    put(old / "Slot1", 0, c, "only one archived", nullptr); // kept
    put(old / "Slot1", 1, b, nullptr, nullptr); // kept
    put(old / "Slot1", 2, a, "n", "pic"); // kept
    put(old / "Slot2", 0, a, nullptr, nullptr); // nothing of its own: dropped
    put(old / "Slot2", 1, a, "its own note", nullptr); // kept
    put(old / "Slot2", 2, a, nullptr, "its own picture"); // kept
    put(old / "Slot2", 3, a, "n", "pic"); // all the same: dropped
    put(old / "Slot2", 4, b, nullptr, nullptr); // dropped
    const kbtest::Manifest before = kbtest::TakeManifest({old});
    const auto gameBefore = Snapshot(game);
    Open();
    Tick(&RiordinaForm::Check_EliminaUguali, Check_EliminaUguali_Click);
    Tick(&RiordinaForm::Check_EliminaSorgente, Check_EliminaSorgente_Click);
    Pul_Riordina_Click(h.ctx, form);

    EXPECT_FALSE(fs::exists(old / "Slot1"));
    EXPECT_TRUE(kbtest::LostContents(before, kbtest::TakeManifest({target})).empty());
    const auto tree = Snapshot(target);
    EXPECT_EQ(SavegameFiles(target).size(), 5u);
    EXPECT_EQ(std::count_if(tree.begin(), tree.end(), [&](const auto& file) { return file.second == c; }), 1);
    EXPECT_NE(h.messages.LastText().find("Savegames = 5\rSubfolders = 1\rEqual savegames erased = 3\r"),
              std::string::npos)
        << h.messages.LastText();
    EXPECT_EQ(Snapshot(game), gameBefore); // the game folder is never touched
}

TEST_F(Reorder, ADroppedEqualGoesOnlyWhileItStillHoldsTheCopiedBytes)
{
    fs::create_directories(old / "Slot1");
    const std::string a = kbtest::SavegameBytes("Cairo", 2, 200, 'p');
    WriteFile(old / "Slot1" / "savegame.0", a); // kept
    WriteFile(old / "Slot1" / "note0.txt", "n");
    WriteFile(old / "Slot1" / "savegame.1", a); // dropped, then changed
    WriteFile(old / "Slot1" / "savegame.2", a); // dropped, its note then changed
    WriteFile(old / "Slot1" / "note2.txt", "n");
    Open();
    Tick(&RiordinaForm::Check_EliminaUguali, Check_EliminaUguali_Click);
    Tick(&RiordinaForm::Check_EliminaSorgente, Check_EliminaSorgente_Click);
    // Once the copies are done, before the old archive goes, something else
    // writes into it.
    bool changed = false;
    form.ProgressChanged = [&](const RiordinaForm& f) {
        if (f.ProgressBar1 > 50 && !changed) {
            changed = true;
            WriteFile(old / "Slot1" / "savegame.1", kbtest::SavegameBytes("Cairo", 2, 200, 'x'));
            WriteFile(old / "Slot1" / "note2.txt", "written meanwhile");
        }
    };
    Pul_Riordina_Click(h.ctx, form);

    ASSERT_TRUE(changed);
    EXPECT_FALSE(fs::exists(old / "Slot1" / "savegame.0"));
    EXPECT_FALSE(fs::exists(old / "Slot1" / "savegame.2"));
    EXPECT_EQ(ReadFile(old / "Slot1" / "savegame.1"), kbtest::SavegameBytes("Cairo", 2, 200, 'x'));
    EXPECT_EQ(ReadFile(old / "Slot1" / "note2.txt"), "written meanwhile");
    EXPECT_EQ(SavegameFiles(target).size(), 1u);
}

TEST_F(Reorder, TheNewArchiveShowsExactlyWhatTheRunWrote)
{
    const struct {
        const char* name;
        const char* base;
        const char* max;
        const char* cap;
        bool apart;
        std::string shownBase;
        std::int16_t handedMax;
    } cases[] = {
        {"blanks around the name", "  Re ", "15", "", false, "Re", 15},
        {"negative max", "Re", "-1", "", false, "Re", 15},
        {"cap and levels apart", "Re", "3", "2", true, "Re", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(old);
        fs::remove_all(target);
        fs::create_directories(old / "Slot1");
        fs::create_directories(target);
        for (int n = 0; n < 5; ++n)
            Savegame(old / "Slot1", n, n % 2 ? "Giza" : "Cairo", static_cast<std::int16_t>(n + 1));
        Savegame(game, 3, "Giza", 99);
        h.ctx.Archive.MainFolder = old;
        h.ctx.Archive.SubfolderBaseName = "Slot";
        h.ctx.Archive.MaxSavegameNumber = 15;
        Open(c.base, c.max);
        form.Text_MaxPerCartella = c.cap;
        Text_MaxPerCartella_Change(h.ctx, form);
        form.KeepLevelsApart = c.apart;
        h.messages.shown.clear();
        Pul_Riordina_Click(h.ctx, form);
        ASSERT_TRUE(form.Closed) << h.messages.LastText();
        EXPECT_EQ(h.ctx.Archive.SubfolderBaseName, c.shownBase);
        EXPECT_EQ(h.ctx.Archive.MaxSavegameNumber, c.handedMax);
        EXPECT_EQ(SavegameFiles(target).size(), 5u);
        EXPECT_EQ(ArchivedRows(h.ctx, target), SavegameFiles(target));
        EXPECT_EQ(h.ctx.RowCount, 6); // and the game folder's savegame
    }
}

TEST_F(Reorder, RefusesWhatTheNewArchiveCouldNotShowWhole)
{
    fs::create_directories(old / "Slot1");
    for (int n = 0; n < 3; ++n)
        Savegame(old / "Slot1", n, "Cairo", static_cast<std::int16_t>(n + 1));
    const auto before = Snapshot(dir.path());
    // Savegames beyond the table would stay behind.
    Open();
    h.ctx.TableOverflow = true;
    Pul_Riordina_Click(h.ctx, form);
    EXPECT_EQ(h.messages.LastText(), GetResString(kStrReorderListFull));
    EXPECT_FALSE(form.Closed);
    EXPECT_EQ(Snapshot(dir.path()), before);

    // A sub-folder right after the last one the run makes would join the
    // new archive at its scan.
    fs::create_directories(target / "re3");
    Open("Re", "1"); // two per sub-folder: Re1, Re2
    Pul_Riordina_Click(h.ctx, form);
    EXPECT_EQ(h.messages.LastText(), Res(kStrSubfolderTaken, DisplayPath(target / "Re3")));
    EXPECT_FALSE(fs::exists(target / "Re1"));
    EXPECT_EQ(h.ctx.Archive.MainFolder, old);
}

TEST_F(Reorder, RealSavegamesKeepEveryDistinctContent)
{
    const fs::path real = fs::path(KB_SOURCE_DIR).parent_path() / "shared" / "real-saves";
    if (!fs::is_directory(real))
        GTEST_SKIP() << "no real savegames at " << real.string();
    // Two of these share level name and counter but not their bytes.
    const char* names[] = {"2022-10-25_3def8e6_savegame.0", "2022-10-25_e00f9f7_savegame.0",
                           "2022-10-28_237135d_savegame.0", "2023-02-05_0a06104_savegame.1"};
    fs::create_directories(old / "Slot1");
    fs::create_directories(old / "Slot2");
    // Their bytes, not their read-only mode.
    auto put = [&](int n, const fs::path& file) { WriteFile(file, ReadFile(real / names[n])); };
    for (int n = 0; n < 4; ++n)
        put(n, old / "Slot1" / ("savegame." + std::to_string(n)));
    // True duplicates in the next sub-folder and in the game folder.
    put(0, old / "Slot2" / "savegame.0");
    put(2, old / "Slot2" / "savegame.1");
    put(1, game / "savegame.0");
    std::set<std::string> distinct;
    for (const char* name : names)
        distinct.insert(kbtest::Sha256Hex(ReadFile(real / name)));
    const kbtest::Manifest before = kbtest::TakeManifest({old});
    Open();
    Tick(&RiordinaForm::Check_EliminaUguali, Check_EliminaUguali_Click);
    Tick(&RiordinaForm::Check_EliminaSorgente, Check_EliminaSorgente_Click);
    Pul_Riordina_Click(h.ctx, form);

    EXPECT_TRUE(kbtest::LostContents(before, kbtest::TakeManifest({target})).empty());
    std::set<std::string> after;
    int files = 0;
    for (const auto& [name, digest] : kbtest::TakeManifest({target}))
        if (name.find("savegame.") != std::string::npos) {
            after.insert(digest);
            ++files;
        }
    EXPECT_EQ(after, distinct);
    EXPECT_EQ(files, 4); // the two archived duplicates went, nothing else
    EXPECT_TRUE(Snapshot(old).empty()) << h.messages.LastText();
    EXPECT_NE(h.messages.LastText().find("Savegames = 4\rSubfolders = 1\rEqual savegames erased = 3\r"),
              std::string::npos)
        << h.messages.LastText();
    for (int i = 0; i < h.ctx.RowCount; ++i)
        EXPECT_EQ(RowCheck(h.ctx, i), SavegameCheck::Valid) << i;
}
