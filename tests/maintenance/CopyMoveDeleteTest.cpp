#include <gtest/gtest.h>

#include "maintenance/CopyMoveDelete.h"
#include "frame/GetDirForm.h"
#include "maintenance/RiordinaForm.h"
#include "play/ArchiveFixture.h"
#include "store/Savegame.h"

namespace {

namespace fs = std::filesystem;

using kb::Answer;
using kbtest::ArchiveFixture;
using kbtest::Files;
using kbtest::In;
using kbtest::ReadFile;
using kbtest::SavegameBytes;
using kbtest::WriteFile;

const std::string k142 = "Some savegames have same name.\rI'll rename them in destination folder";
const std::string k143 = "Do you want rename savegame with progressive number starting by 0 ?";

std::string Q(const fs::path& p) { return "\"" + kb::DisplayPath(p) + "\""; }

std::string Ask310(const fs::path& f)
{
    return "In folder " + Q(f) +
           " there are already any savegames.\rImport them in archive?\r(If you chose [NO] "
           "savegames in " +
           Q(f) + " folder, will be delete)";
}

// Three archive sub-folders; the savegames' bytes name them.
struct World : ArchiveFixture {
    fs::path target = dir / "target";

    World()
    {
        Slot(main / "Slot1", 3, "A3", 13, true, true);
        Slot(main / "Slot1", 5, "A5", 15, false, false);
        Slot(main / "Slot2", 3, "B3", 23, false, true);
        Slot(main / "Slot2", 7, "B7", 27, true, false);
        Slot(main / "Slot3", 2, "C2", 32, true, true);
        fs::create_directories(target);
    }

    // The bytes WriteSavegame gives a savegame.
    static std::string Save(const std::string& level, std::int16_t counter)
    {
        return SavegameBytes(level, counter, 200, static_cast<char>('a' + (counter & 15)));
    }

    // Runs the chooser as a person would: the folder opened, then OK, then
    // Cancel should OK have left it open.
    void Choose(const fs::path& folder)
    {
        h.dialogs.getDir.scripts.push_back([this, folder](kb::GetDirForm& form) {
            form.OpenFolder = folder;
            kb::OKButton_Click(ctx, form);
            if (!form.Closed)
                kb::CancelButton_Click(ctx, form);
        });
    }

    // Savegames ▸ Copy (or Move) of these savegames into folder, answering
    // the questions as told.
    void Run(void (*command)(kb::Context&), const std::vector<fs::path>& savegames, const fs::path& folder,
             std::initializer_list<kb::Answer> answers)
    {
        Scan();
        Select(savegames);
        Answer(answers);
        Choose(folder);
        command(ctx);
    }
    void Copy(const std::vector<fs::path>& savegames, const fs::path& folder, std::initializer_list<kb::Answer> answers)
    {
        Run(&kb::mnu_Copy_Click, savegames, folder, answers);
    }
    void Move(const std::vector<fs::path>& savegames, const fs::path& folder, std::initializer_list<kb::Answer> answers)
    {
        Run(&kb::mnu_Move_Click, savegames, folder, answers);
    }
};

struct NumberingCase {
    const char* name;
    Files before; // the target folder's files before the copy
    std::vector<std::string> selection; // relative to the main folder
    std::vector<Answer> answers;
    Files after; // the target folder's files after it
    std::vector<std::string> questions;
};

TEST(CopySavegames, NumbersTheCopiesByTheRule)
{
    const std::string a3 = World::Save("A3", 13), b3 = World::Save("B3", 23), a5 = World::Save("A5", 15),
                      b7 = World::Save("B7", 27), c2 = World::Save("C2", 32);
    const std::string noteA3 = "note of A3\r\n", shotA3 = "jpeg of A3", shotB3 = "jpeg of B3",
                      noteB7 = "note of B7\r\n", noteC2 = "note of C2\r\n", shotC2 = "jpeg of C2";
    const std::vector<NumberingCase> cases = {
        {"same slot twice: 0, 1, companions follow, none made for missing ones",
         {},
         {"Slot1/savegame.3", "Slot2/savegame.3"},
         {Answer::Ok},
         {{"savegame.0", a3}, {"note0.txt", noteA3}, {"shot0.jpg", shotA3}, {"savegame.1", b3}, {"shot1.jpg", shotB3}},
         {k142}},
        {"keep numbers",
         {},
         {"Slot3/savegame.2", "Slot1/savegame.5", "Slot2/savegame.7"},
         {Answer::No},
         {{"savegame.2", c2},
          {"note2.txt", noteC2},
          {"shot2.jpg", shotC2},
          {"savegame.5", a5},
          {"savegame.7", b7},
          {"note7.txt", noteB7}},
         {k143}},
        {"renumber into an empty folder",
         {},
         {"Slot3/savegame.2", "Slot1/savegame.5", "Slot2/savegame.7"},
         {Answer::Yes},
         {{"savegame.0", a5},
          {"savegame.1", b7},
          {"note1.txt", noteB7},
          {"savegame.2", c2},
          {"note2.txt", noteC2},
          {"shot2.jpg", shotC2}},
         {k143}},
        {"packing around savegame.0 and savegame.2",
         {{"savegame.0", "old0"}, {"savegame.2", "old2"}},
         {"Slot3/savegame.2", "Slot1/savegame.5", "Slot2/savegame.7"},
         {Answer::Yes, Answer::Yes},
         {{"savegame.0", "old0"},
          {"savegame.2", "old2"},
          {"savegame.1", a5},
          {"savegame.3", b7},
          {"note3.txt", noteB7},
          {"savegame.4", c2},
          {"note4.txt", noteC2},
          {"shot4.jpg", shotC2}},
         {k143, "310"}},
        {"No at 310 deletes only the folder's savegame files",
         {{"savegame.0", "old0"},
          {"savegame.5", "old5"},
          {"note5.txt", "old note"},
          {"shot0.jpg", "old shot"},
          {"shot5.jpg", "old shot 5"}},
         {"Slot1/savegame.5", "Slot2/savegame.7"},
         {Answer::No, Answer::No},
         {{"note5.txt", "old note"},
          {"shot0.jpg", "old shot"},
          {"shot5.jpg", "old shot 5"},
          {"savegame.5", a5},
          {"savegame.7", b7},
          {"note7.txt", noteB7}},
         {k143, "310"}},
    };
    for (const NumberingCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        for (const auto& [name, bytes] : c.before)
            WriteFile(w.target / name, bytes);
        std::vector<fs::path> selection;
        for (const std::string& s : c.selection)
            selection.push_back((w.main / s).make_preferred());
        w.Scan();
        w.Select(selection);
        w.h.messages.answers.assign(c.answers.begin(), c.answers.end());
        const Files archive = In(w.All(), "arc/Slot1");
        w.Choose(w.target);
        kb::mnu_Copy_Click(w.ctx);

        EXPECT_EQ(In(w.All(), "target"), c.after);
        EXPECT_EQ(In(w.All(), "arc/Slot1"), archive); // a copy leaves its sources
        std::vector<std::string> expected = c.questions;
        for (std::string& q : expected)
            if (q == "310")
                q = Ask310(w.target);
        expected.push_back("Copied " + std::to_string(c.selection.size()) + " savegames in " + Q(w.target));
        EXPECT_EQ(w.Texts(), expected);
        EXPECT_EQ(w.h.dialogs.getDir.shown, 1);
        EXPECT_EQ(w.ctx.ChosenFolder, w.target);
    }
}

TEST(CopySavegames, CancelAtTheFirstQuestionKeepsTheChooserOpenAndTouchesNothing)
{
    for (const bool move : {false, true}) {
        World w;
        WriteFile(w.target / "savegame.3", "old");
        w.Scan();
        w.Select({w.main / "Slot1" / "savegame.3", w.main / "Slot2" / "savegame.3"});
        const Files before = w.All();
        bool stayedOpen = false;
        w.h.dialogs.getDir.scripts.push_back([&](kb::GetDirForm& form) {
            form.OpenFolder = w.target;
            kb::OKButton_Click(w.ctx, form);
            stayedOpen = !form.Closed && !form.DialogResult && form.OpenFolder == w.target;
            kb::CancelButton_Click(w.ctx, form);
        });
        move ? kb::mnu_Move_Click(w.ctx) : kb::mnu_Copy_Click(w.ctx);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(w.All(), before);
        ASSERT_EQ(w.h.messages.shown.size(), 1u);
        EXPECT_EQ(w.h.messages.shown[0].text, k142); // 145 reads the same
        EXPECT_EQ(w.h.messages.shown[0].buttons, kb::Buttons::OkCancel);
    }
}

TEST(CopySavegames, NothingSelectedGivesItsMessage)
{
    World w;
    w.Scan();
    w.h.view.Select({});
    kb::mnu_Copy_Click(w.ctx);
    kb::mnu_Move_Click(w.ctx);
    kb::mnu_Delete_Click(w.ctx);
    EXPECT_EQ(w.Texts(), (std::vector<std::string>{"There are no savegames to copy", "No selected savegames to move",
                                                   "No selected savegame"}));
    for (const kbtest::ShownMessage& m : w.h.messages.shown)
        EXPECT_EQ(m.icon, kb::Icon::Critical);
    EXPECT_EQ(w.h.dialogs.getDir.shown, 0);
}

TEST(MoveSavegames, MovesWithCompanionsRescansAndCounts)
{
    World w;
    w.Move({w.main / "Slot1" / "savegame.3", w.main / "Slot3" / "savegame.2"}, w.target, {Answer::No});
    EXPECT_EQ(In(w.All(), "target"), (Files{{"savegame.3", World::Save("A3", 13)},
                                            {"note3.txt", "note of A3\r\n"},
                                            {"shot3.jpg", "jpeg of A3"},
                                            {"savegame.2", World::Save("C2", 32)},
                                            {"note2.txt", "note of C2\r\n"},
                                            {"shot2.jpg", "jpeg of C2"}}));
    EXPECT_EQ(In(w.All(), "arc/Slot1"), (Files{{"savegame.5", World::Save("A5", 15)}}));
    EXPECT_TRUE(In(w.All(), "arc/Slot3").empty());
    EXPECT_EQ(w.Texts(), (std::vector<std::string>{k143, "Moved2 savegames in " + Q(w.target)}));
    EXPECT_EQ(w.h.messages.shown[0].buttons, kb::Buttons::YesNo);
    EXPECT_EQ(w.h.messages.shown[1].buttons, kb::Buttons::Ok);
    for (const kbtest::ShownMessage& m : w.h.messages.shown)
        EXPECT_EQ(m.icon, kb::Icon::None);
    EXPECT_EQ(w.ctx.RowCount, 3); // rescanned
    EXPECT_EQ(w.h.progress.ends, 1);
}

// The mends: no answer, failure or target folder loses a savegame.
TEST(MoveSavegames, NoAt310SparesTheSelectedSavegamesOfThatFolder)
{
    World w;
    const fs::path slot2 = w.main / "Slot2";
    WriteFile(slot2 / "savegame.0", "unselected");
    w.Move({slot2 / "savegame.3", w.main / "Slot1" / "savegame.5"}, slot2, {Answer::No, Answer::No});
    EXPECT_EQ(In(w.All(), "arc/Slot2"), (Files{{"savegame.3", World::Save("B3", 23)},
                                               {"shot3.jpg", "jpeg of B3"},
                                               {"savegame.5", World::Save("A5", 15)},
                                               {"note7.txt", "note of B7\r\n"}})); // savegame.7 went, as asked
    EXPECT_EQ(w.h.messages.LastText(), "Moved2 savegames in " + Q(slot2));
}

TEST(MoveSavegames, ASavegameThatIsItsOwnTargetStaysWhole)
{
    World w;
    const fs::path slot2 = w.main / "Slot2";
    const Files before = w.All();
    // Into its own folder, keeping its number: neither copied onto itself
    // nor deleted; Yes keeps the folder's other savegames.
    w.Move({slot2 / "savegame.3"}, slot2, {Answer::No, Answer::Yes});
    // Yes at 310 numbers around the folder's savegames: it moved to 0.
    Files expected = before;
    expected.erase("arc/Slot2/savegame.3");
    expected.erase("arc/Slot2/shot3.jpg");
    expected["arc/Slot2/savegame.0"] = World::Save("B3", 23);
    expected["arc/Slot2/shot0.jpg"] = "jpeg of B3";
    EXPECT_EQ(w.All(), expected);

    World v;
    const Files whole = v.All();
    v.Move({v.main / "Slot2" / "savegame.3"}, v.main / "Slot2", {Answer::No, Answer::No});
    EXPECT_EQ(v.All(), [&] {
        Files e = whole;
        e.erase("arc/Slot2/savegame.7"); // the unselected savegame, as No asked
        return e;
    }());
    EXPECT_EQ(v.h.messages.LastText(), "Moved1 savegames in " + Q(v.main / "Slot2"));
}

TEST(MoveSavegames, ASourceStaysWhenItsCopyFailsAndTheFailureIsReported)
{
    World w;
    fs::create_directories(w.target / "savegame.3"); // no file can be written there
    const Files before = w.All();
    w.Move({w.main / "Slot1" / "savegame.3", w.main / "Slot3" / "savegame.2"}, w.target, {Answer::No});
    Files expected = before;
    for (const char* name : {"savegame.2", "note2.txt", "shot2.jpg"}) {
        expected[std::string("target/") + name] = before.at(std::string("arc/Slot3/") + name);
        expected.erase(std::string("arc/Slot3/") + name);
    }
    EXPECT_EQ(w.All(), expected); // Slot1's savegame.3 and its companions stay
    ASSERT_EQ(w.h.messages.shown.size(), 3u);
    EXPECT_NE(w.h.messages.shown[1].text.find(Q(w.main / "Slot1" / "savegame.3")), std::string::npos);
    EXPECT_EQ(w.h.messages.LastText(), "Moved1 savegames in " + Q(w.target));
}

TEST(CopySavegames, AFailedCopyIsReportedAndNotCounted)
{
    World w;
    fs::create_directories(w.target / "savegame.5");
    w.Copy({w.main / "Slot1" / "savegame.5", w.main / "Slot3" / "savegame.2"}, w.target, {Answer::No});
    EXPECT_EQ(w.h.messages.LastText(), "Copied 1 savegames in " + Q(w.target));
    ASSERT_EQ(w.h.messages.shown.size(), 3u);
    EXPECT_NE(w.h.messages.shown[1].text.find(Q(w.main / "Slot1" / "savegame.5")), std::string::npos);
    EXPECT_EQ(ReadFile(w.target / "savegame.2"), World::Save("C2", 32));
}

TEST(MoveSavegames, StoppedByThePlayerMovesAndCountsOnlyWhatWasCopied)
{
    World w;
    w.h.progress.stopAfter = 2;
    const Files before = w.All();
    w.Move({w.main / "Slot1" / "savegame.5", w.main / "Slot2" / "savegame.7", w.main / "Slot3" / "savegame.2"},
           w.target, {Answer::No});
    Files expected = before;
    for (const char* f : {"arc/Slot1/savegame.5", "arc/Slot2/savegame.7", "arc/Slot2/note7.txt"}) {
        expected["target/" + fs::path(f).filename().string()] = before.at(f);
        expected.erase(f);
    }
    EXPECT_EQ(w.All(), expected);
    EXPECT_EQ(w.h.progress.begun, (std::vector<std::string>{"Copying savegames..."}));
    EXPECT_EQ(w.h.progress.ends, 1);
    EXPECT_EQ(w.h.messages.LastText(), "Moved2 savegames in " + Q(w.target));
}

// A large selection is copied on several threads; the files, messages and
// counts are the same as one copy after the other, failures included.
TEST(MoveSavegames, ManyAtOnceGiveTheSameResultOnAnyNumberOfThreads)
{
    auto run = [](int threads) {
        World w;
        w.ctx.WorkerThreads = threads;
        std::vector<fs::path> selection;
        for (int k = 1; k <= 4; ++k)
            for (int n = 0; n < 12; ++n) {
                const fs::path folder = w.main / ("Big" + std::to_string(k));
                w.Slot(folder, n, "L" + std::to_string(k), static_cast<std::int16_t>(100 * k + n), n % 2 == 0,
                       n % 3 == 0);
                selection.push_back(folder / ("savegame." + std::to_string(n)));
            }
        w.ctx.Prefs.AllSubfolders = kb::kFlagOn;
        fs::create_directories(w.target / "savegame.5"); // that copy fails
        fs::create_directories(w.target / "note8.txt"); // and that note's
        // Equal numbers: renumbered from 0 into the empty folder.
        w.Move(selection, w.target, {Answer::Ok});
        // The messages name the test's own folder: put a stand-in there.
        std::vector<std::string> texts = w.Texts();
        const std::string root = kb::DisplayPath(w.dir.path());
        for (std::string& text : texts)
            for (std::size_t at; (at = text.find(root)) != std::string::npos;)
                text.replace(at, root.size(), "DIR");
        return std::make_pair(w.All(), texts);
    };
    const auto [oneFiles, oneTexts] = run(1);
    const auto [manyFiles, manyTexts] = run(8);
    EXPECT_EQ(manyFiles, oneFiles);
    EXPECT_EQ(manyTexts, oneTexts);
    ASSERT_FALSE(oneTexts.empty());
    EXPECT_EQ(oneTexts.back().rfind("Moved47 savegames in ", 0), 0u) << oneTexts.back();
    EXPECT_EQ(oneFiles.count("arc/Big1/note8.txt"), 1u); // its copy failed: it stayed
    EXPECT_EQ(oneFiles.count("arc/Big1/savegame.5"), 1u);
}

TEST(DeleteSavegames, RemovesWithCompanionsAfterAskingAndRescans)
{
    World w;
    w.Scan();
    w.Select({w.main / "Slot1" / "savegame.3", w.main / "Slot2" / "savegame.7"});
    Files expected = w.All();
    const Files before = expected;
    kb::mnu_Delete_Click(w.ctx); // No
    EXPECT_EQ(w.All(), before);
    EXPECT_EQ(w.Texts(), (std::vector<std::string>{"Remove permanently2 selected savegames?"}));

    w.Answer({Answer::Yes});
    kb::mnu_Delete_Click(w.ctx);
    for (const char* gone : {"arc/Slot1/savegame.3", "arc/Slot1/note3.txt", "arc/Slot1/shot3.jpg",
                             "arc/Slot2/savegame.7", "arc/Slot2/note7.txt"})
        expected.erase(gone);
    EXPECT_EQ(w.All(), expected);
    EXPECT_EQ(w.h.messages.LastText(), "Removed 2 savegames");
    EXPECT_EQ(w.ctx.RowCount, 3);
    EXPECT_TRUE(w.ctx.ArchiveChanged);
}

TEST(DeleteSavegames, ASavegameThatStaysKeepsItsNoteAndScreenShot)
{
    // Deleted for good, and refused by the trash and then deleted for good.
    for (const bool toTrash : {false, true}) {
        SCOPED_TRACE(toTrash ? "trash" : "for good");
        World w;
        if (toTrash) {
            w.ctx.Prefs.DeleteToTrash = kb::kFlagOn;
            w.h.trash.refused = {w.main / "Slot1" / "savegame.3"};
        }
        w.Scan();
        w.Select({w.main / "Slot1" / "savegame.3"});
        kbtest::Immutable locked(w.main / "Slot1" / "savegame.3");
        if (!locked.ok)
            GTEST_SKIP() << "files can't be made unchangeable here";
        const Files before = w.All();
        w.Answer({Answer::Yes, Answer::Yes});
        kb::mnu_Delete_Click(w.ctx);
        EXPECT_EQ(w.All(), before);
        EXPECT_EQ(w.h.messages.LastText(), toTrash ? "Moved 0 savegames to the trash" : "Removed 0 savegames");
    }
}

TEST(DeleteSavegames, AFileThatCantBeDeletedIsReportedAndNotCounted)
{
    World w;
    w.Scan();
    w.Select({w.main / "Slot1" / "savegame.3", w.main / "Slot1" / "savegame.5", w.main / "Slot2" / "savegame.7"});
    fs::remove(w.main / "Slot1" / "savegame.5"); // already gone
    kbtest::Immutable locked(w.main / "Slot2");
    w.Answer({Answer::Yes});
    kb::mnu_Delete_Click(w.ctx);
    const std::vector<std::string> texts = w.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[1].find(Q(w.main / "Slot1" / "savegame.5")), std::string::npos);
    EXPECT_EQ(texts[1].find(Q(w.main / "Slot1" / "savegame.3")), std::string::npos);
    if (locked.ok) {
        EXPECT_NE(texts[1].find(Q(w.main / "Slot2" / "savegame.7")), std::string::npos);
        EXPECT_EQ(texts[2], "Removed 1 savegames");
    } else {
        EXPECT_EQ(texts[2], "Removed 2 savegames");
    }
    EXPECT_FALSE(fs::exists(w.main / "Slot1" / "savegame.3"));
    EXPECT_EQ(w.h.view.lines.size(), static_cast<std::size_t>(w.ctx.RowCount)); // rescanned either way
}

TEST(DeleteSavegames, ToTheTrashWhenChosenAndAskedForWhatTheTrashRefuses)
{
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
        World fresh;
        fresh.ctx.Prefs.DeleteToTrash = kb::kFlagOn;
        fresh.h.trash.refused = {fresh.main / "Slot2" / "savegame.7", fresh.main / "Slot3" / "shot2.jpg"};
        fresh.h.trash.folder = fresh.dir / "trash";
        fs::create_directories(fresh.h.trash.folder);
        fresh.Scan();
        fresh.Select({fresh.main / "Slot1" / "savegame.3", fresh.main / "Slot2" / "savegame.7",
                      fresh.main / "Slot3" / "savegame.2"});
        const Files before = fresh.All();
        fresh.Answer({Answer::Yes, answer});
        kb::mnu_Delete_Click(fresh.ctx);
        const std::vector<std::string> texts = fresh.Texts();
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0], "Move 3 selected savegames to the trash?");
        // Slot2's savegame.7 and Slot3's shot2.jpg are refused by the trash:
        // the savegame keeps its note with it, the screen-shot waits alone.
        for (const fs::path& asked : {fresh.main / "Slot2" / "savegame.7", fresh.main / "Slot2" / "note7.txt",
                                      fresh.main / "Slot3" / "shot2.jpg"})
            EXPECT_NE(texts[1].find(Q(asked)), std::string::npos) << asked;
        EXPECT_EQ(texts[1].find(Q(fresh.main / "Slot1" / "savegame.3")), std::string::npos);
        EXPECT_EQ(fresh.h.trash.trashed,
                  (std::vector<fs::path>{fresh.main / "Slot1" / "savegame.3", fresh.main / "Slot1" / "note3.txt",
                                         fresh.main / "Slot1" / "shot3.jpg", fresh.main / "Slot3" / "savegame.2",
                                         fresh.main / "Slot3" / "note2.txt"}));
        Files expected = before;
        for (const char* gone : {"arc/Slot1/savegame.3", "arc/Slot1/note3.txt", "arc/Slot1/shot3.jpg",
                                 "arc/Slot3/savegame.2", "arc/Slot3/note2.txt"}) {
            expected["trash/" + fs::path(gone).filename().string()] = expected[gone];
            expected.erase(gone);
        }
        if (answer == Answer::Yes) {
            for (const char* gone : {"arc/Slot2/savegame.7", "arc/Slot2/note7.txt", "arc/Slot3/shot2.jpg"})
                expected.erase(gone);
            EXPECT_EQ(texts.back(), "Removed 1 savegames");
            EXPECT_EQ(texts[texts.size() - 2], "Moved 2 savegames to the trash");
        } else {
            EXPECT_EQ(texts.back(), "Moved 2 savegames to the trash");
        }
        EXPECT_EQ(fresh.All(), expected);
    }
}

TEST(DeleteSavegames, ASavegameGoneBeforeTheTrashIsReportedAndItsNoteStillGoesThere)
{
    World w;
    w.ctx.Prefs.DeleteToTrash = kb::kFlagOn;
    w.Scan();
    w.Select({w.main / "Slot2" / "savegame.7"});
    fs::remove(w.main / "Slot2" / "savegame.7");
    w.Answer({Answer::Yes});
    kb::mnu_Delete_Click(w.ctx);
    EXPECT_EQ(w.h.trash.trashed, std::vector<fs::path>{w.main / "Slot2" / "note7.txt"});
    const std::vector<std::string> texts = w.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[1].find(Q(w.main / "Slot2" / "savegame.7")), std::string::npos);
    EXPECT_EQ(texts[2], "Moved 0 savegames to the trash");
}

TEST(CopyAllScreenShots, NamesEachCopySafelyInsideTheChosenFolder)
{
    EXPECT_EQ(kb::SafeShotFileName("Level A", 5), "Level A_5.jpg");
    EXPECT_EQ(kb::SafeShotFileName("../../evil", -2), "___.__evil_-2.jpg");
    EXPECT_EQ(kb::SafeShotFileName("a/b\\c:d*e?f\"g<h>i|j", 1), "a_b_c_d_e_f_g_h_i_j_1.jpg");
    EXPECT_EQ(kb::SafeShotFileName("..", 0), "___0.jpg");
    EXPECT_EQ(kb::SafeShotFileName("Tab\tX", 3), "Tab_X_3.jpg");
    EXPECT_EQ(kb::SafeShotFileName("Caf\xE9 ok.", 3), "Caf\xE9 ok._3.jpg");
    EXPECT_EQ(kb::SafeShotFileName(".Tomb", 3), "_Tomb_3.jpg"); // the capture proposes the same

    World w;
    w.Slot(w.main / "Slot3", 4, "../../escape", 9, false, true);
    w.Slot(w.game, 0, "C2", 32, false, true); // same name and counter as Slot3's savegame.2
    w.Slot(w.game, 1, "Caf\xE9", 3, false, true); // a code-page level name
    w.Scan();
    const Files before = w.All();
    w.h.dialogs.getDir.scripts.push_back([&](kb::GetDirForm& form) {
        form.OpenFolder = w.target;
        kb::OKButton_Click(w.ctx, form);
    });
    kb::RiordinaForm reorder; // its Copy screen-shots button opens the chooser
    kb::Pul_CopiaShot_Click(w.ctx, reorder);
    EXPECT_EQ(w.h.dialogs.getDir.shown, 1);
    Files expected = before;
    expected["target/A3_13.jpg"] = "jpeg of A3";
    expected["target/B3_23.jpg"] = "jpeg of B3";
    expected["target/C2_32.jpg"] = "jpeg of C2"; // the game folder's replaced Slot3's
    expected["target/___.__escape_9.jpg"] = "jpeg of ../../escape";
#ifdef _WIN32
    // The name in the system's own form, as the snapshot spells it.
    const fs::path cafe = w.target / fs::path(L"Caf\u00e9_3.jpg");
    expected[fs::relative(cafe, w.dir.path()).generic_string()] = "jpeg of Caf\xE9";
#else
    expected["target/Caf\xC3\xA9_3.jpg"] = "jpeg of Caf\xE9";
#endif
    EXPECT_EQ(w.All(), expected);
    EXPECT_EQ(w.h.messages.LastText(), "Copied 6 screenshots in folder" + Q(w.target));
    EXPECT_EQ(w.ctx.Prefs.ShotFolder, w.target);
}

TEST(CopyAllScreenShots, AFailedCopyIsReportedAndNotCounted)
{
    World w;
    fs::create_directories(w.target / "B3_23.jpg"); // no file can be written there
    w.Scan();
    w.h.dialogs.getDir.scripts.push_back([&](kb::GetDirForm& form) {
        form.OpenFolder = w.target;
        kb::OKButton_Click(w.ctx, form);
    });
    kb::RiordinaForm reorder;
    kb::Pul_CopiaShot_Click(w.ctx, reorder);
    const std::vector<std::string> texts = w.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "These screen-shots could not be copied into " + Q(w.target) + ":\r\n" +
                            Q(w.main / "Slot2" / "shot3.jpg"));
    EXPECT_EQ(texts[1], "Copied 2 screenshots in folder" + Q(w.target));
}

} // namespace
