#include <gtest/gtest.h>

#include "CodePageCases.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "frame/MainCommands.h"
#include "frame/StartUp.h"
#include "maintenance/CercaForm.h"
#include "platform/FileHelpers.h"
#include "play/ArchiveFixture.h"

using namespace kb;
using kbtest::WriteFile;

namespace {

struct Find : ::testing::Test, kbtest::ArchiveFixture {
    fs::path slot1 = main / "Slot1";

    void SetUp() override
    {
        fs::create_directories(slot1);
        kbtest::WriteSavegame(slot1 / "savegame.0", "The Tomb of Seth", 1);
        WriteFile(slot1 / "note0.txt", "boss fight\r\n");
        WriteFile(slot1 / "shot0.jpg", "jpeg");
        kbtest::WriteSavegame(slot1 / "savegame.1", "Valley of the Kings", 2);
        WriteFile(slot1 / "NOTE1.TXT", "Seth's key\r\nsecond line\r\n");
        kbtest::WriteSavegame(slot1 / "savegame.2", "KV5", 3);
        WriteFile(slot1 / "shot2.jpg", "jpeg");
        kbtest::WriteSavegame(slot1 / "savegame.3", "C\xE1mara \xC9lite", 4); // Windows-1252
        WriteFile(slot1 / "note3.txt", "\xDC"
                                       "ber alles\r\n");
        kbtest::WriteSavegame(game / "savegame.0", "Tomb of Semerkhet", 5);
        ctx.Prefs.SoundEnabled = kFlagOn;
        Scan();
        h.sound.played.clear();
    }

    // Opens Find as the main window's button does and plays the script.
    void Open(std::function<void(CercaForm&)> script)
    {
        h.dialogs.cerca.scripts.push_back(std::move(script));
        kb::Pul_Cerca_Click(ctx);
    }
    // A person's search: sets the text options by clicking, checks the file
    // options and presses Find.
    CercaForm Search(const std::string& text, bool level, bool notes, bool withNote = false, bool withShot = false)
    {
        CercaForm result;
        Open([&](CercaForm& f) {
            f.Text_Cerca = text;
            f.Check_NomeLivello = level;
            Check_NomeLivello_Click(ctx, f);
            f.Check_Note = notes;
            Check_Note_Click(ctx, f);
            f.Check_ConNote = withNote;
            f.Check_ConScreenShot = withShot;
            kb::Pul_Cerca_Click(ctx, f);
            result = f;
        });
        return result;
    }
    std::vector<int> Found() const { return {ctx.FoundList.begin(), ctx.FoundList.begin() + ctx.FoundCount}; }
    fs::path Sound(int n) const { return program / ("s" + std::to_string(n + 1) + ".wav"); }
};

} // namespace

TEST_F(Find, MatchingRules)
{
    const struct {
        const char* text; // as typed, UTF-8
        bool level, notes, withNote, withShot;
        std::vector<int> rows;
    } cases[] = {
        {"", false, false, false, false, {0, 1, 2, 3, 4}}, // empty text, no file option: every savegame
        {"seth", true, true, false, false, {0, 1}}, // level name of 0, note of 1
        {"seth", true, false, false, false, {0}},
        {"seth", false, true, false, false, {1}},
        {"seth", false, false, false, false, {}}, // a text with both text options off finds nothing
        {"TOMB", true, true, false, false, {0, 4}},
        {"tomb of s", true, false, false, false, {0, 4}},
        {"second", false, true, false, false, {1}}, // the note's second line
        {"\xC3\xA9lite", true, false, false, false, {3}}, // é finds É
        {"C\xC3\x81MARA", true, false, false, false, {3}}, // Á finds á
        {"\xC3\xBC"
         "ber",
         false,
         true,
         false,
         false,
         {3}}, // ü finds Ü
        {"\xC3\xBC"
         "ber",
         true,
         false,
         false,
         false,
         {}},
        {"", false, false, true, false, {0, 1, 3}}, // with a note file (NOTE1.TXT too)
        {"", false, false, false, true, {0, 2}},
        {"", false, false, true, true, {0, 1, 2, 3}}, // either file will do
        {"tomb", true, false, false, true, {0}},
        {" kv5", true, false, false, false, {}}, // the text is not trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.level ? " level" : "") + (c.notes ? " notes" : "") +
                     (c.withNote ? " +note" : "") + (c.withShot ? " +shot" : ""));
        h.messages.shown.clear();
        const CercaForm form = Search(c.text, c.level, c.notes, c.withNote, c.withShot);
        EXPECT_EQ(Found(), c.rows);
        EXPECT_EQ(form.Closed, !c.rows.empty());
        EXPECT_EQ(h.messages.shown.size(), c.rows.empty() ? 1u : 0u);
    }
}

TEST_F(Find, FileOptionsLookAtTheDiskNow)
{
    fs::remove(slot1 / "NOTE1.TXT");
    WriteFile(slot1 / "SHOT1.JPG", "jpeg"); // named in another case than the row expects
    fs::create_directories(slot1 / "note3.txt.d");
    Search("", false, false, true, false);
    EXPECT_EQ(Found(), (std::vector<int>{0, 3}));
    Search("", false, false, false, true);
    EXPECT_EQ(Found(), (std::vector<int>{0, 1, 2}));
}

TEST_F(Find, FirstMatchIsSelectedAndCounted)
{
    h.view.Select({2, 3});
    Search("", false, false);
    EXPECT_EQ(h.sound.played.front(), Sound(6)); // the dialog opened
    EXPECT_EQ(h.view.SelectedLines(), std::vector<int>{0});
    EXPECT_EQ(h.view.path, DisplayPath(slot1 / "savegame.0"));
    EXPECT_EQ(h.view.found, " 1/5");
    EXPECT_EQ(ctx.FoundPosition, 0);
}

TEST_F(Find, NoMatchKeepsTheDialogOpenForAnotherTry)
{
    Open([&](CercaForm& f) {
        f.Text_Cerca = "nowhere";
        kb::Pul_Cerca_Click(ctx, f);
        EXPECT_FALSE(f.Closed);
        ASSERT_EQ(h.messages.shown.size(), 1u);
        EXPECT_EQ(h.messages.shown[0].text, "No savegame found");
        EXPECT_EQ(h.messages.shown[0].icon, Icon::None);
        EXPECT_EQ(h.sound.played.back(), Sound(4));
        EXPECT_EQ(ctx.FoundCount, 0);
        f.Text_Cerca = "kv";
        kb::Pul_Cerca_Click(ctx, f);
        EXPECT_TRUE(f.Closed);
    });
    EXPECT_EQ(Found(), std::vector<int>{2});
    EXPECT_EQ(h.view.found, " 1/1");
}

TEST_F(Find, PreviousAndNextStopAtTheEnds)
{
    // No found list yet: both only sound.
    h.view.found = "untouched";
    Pul_Precedente_Click(ctx);
    Pul_Seguente_Click(ctx);
    EXPECT_EQ(h.sound.played, (std::vector<fs::path>{Sound(4), Sound(4)}));
    EXPECT_EQ(h.view.found, "untouched");

    Search("o", true, false); // rows 0, 1, 4
    ASSERT_EQ(Found(), (std::vector<int>{0, 1, 4}));
    h.sound.played.clear();
    Pul_Precedente_Click(ctx); // at the first
    EXPECT_EQ(h.sound.played, std::vector<fs::path>{Sound(4)});
    EXPECT_EQ(h.view.found, " 1/3");
    Pul_Seguente_Click(ctx);
    Pul_Seguente_Click(ctx);
    EXPECT_EQ(h.view.found, " 3/3");
    EXPECT_EQ(h.view.SelectedLines(), std::vector<int>{4});
    h.sound.played.clear();
    Pul_Seguente_Click(ctx); // at the last
    EXPECT_EQ(h.sound.played, std::vector<fs::path>{Sound(4)});
    EXPECT_EQ(h.view.found, " 3/3");
    EXPECT_EQ(ctx.FoundPosition, 2);
    Pul_Precedente_Click(ctx);
    EXPECT_EQ(h.view.found, " 2/3");
    EXPECT_EQ(h.view.SelectedLines(), std::vector<int>{1});

    // A scan forgets the found list.
    mnu_Scansione_Click(ctx);
    EXPECT_EQ(ctx.FoundCount, 0);
    h.sound.played.clear();
    h.view.Select({3});
    Pul_Precedente_Click(ctx);
    Pul_Seguente_Click(ctx);
    EXPECT_EQ(h.sound.played, (std::vector<fs::path>{Sound(4), Sound(4)}));
    EXPECT_EQ(h.view.SelectedLines(), std::vector<int>{3});
    EXPECT_EQ(h.view.found, " 2/3");
}

TEST_F(Find, CancelKeepsTheLastFoundList)
{
    Search("tomb", true, false);
    Open([&](CercaForm& f) {
        f.Text_Cerca = "kv";
        Pul_Annulla_Click(ctx, f);
        EXPECT_TRUE(f.Closed);
    });
    EXPECT_EQ(Found(), (std::vector<int>{0, 4}));
}

TEST(FindOptions, TextOptionsPersistThroughThePreferencesFile)
{
    kbtest::TempDir dir;
    const fs::path exe = dir / "kestrelbox";
    {
        kbtest::Harness h;
        StartUp(h.ctx, exe, "");
        ASSERT_TRUE(IsOn(h.ctx.Prefs.FindInLevelName));
        h.dialogs.cerca.scripts.push_back([&](CercaForm& f) {
            EXPECT_TRUE(f.Check_NomeLivello);
            EXPECT_TRUE(f.Check_Note);
            f.Check_NomeLivello = false;
            Check_NomeLivello_Click(h.ctx, f);
            f.Check_ConNote = true;
            f.Check_ConScreenShot = true;
            Pul_Annulla_Click(h.ctx, f);
        });
        RunFindDialog(h.ctx);
        // Stored at once, search or not.
        EXPECT_FALSE(IsOn(h.ctx.Prefs.FindInLevelName));
        EXPECT_TRUE(IsOn(h.ctx.Prefs.FindInNotes));
        ShutDown(h.ctx);
    }
    const std::string prf = kbtest::ReadFile(dir / "manager.prf");
    ASSERT_EQ(prf.size(), kPreferencesFileSize);
    EXPECT_EQ(prf.substr(514, 4), std::string("\xFF\xFF\0\0", 4)); // notes on, level name off

    kbtest::Harness h;
    StartUp(h.ctx, exe, "");
    bool opened = false;
    h.dialogs.cerca.scripts.push_back([&](CercaForm& f) {
        opened = true;
        EXPECT_FALSE(f.Check_NomeLivello);
        EXPECT_TRUE(f.Check_Note);
        EXPECT_FALSE(f.Check_ConNote); // the file options start unchecked
        EXPECT_FALSE(f.Check_ConScreenShot);
        EXPECT_EQ(f.Text_Cerca, "");
        EXPECT_EQ(f.Title, " Find savegame ...");
    });
    RunFindDialog(h.ctx);
    EXPECT_TRUE(opened);
}

TEST_F(Find, ATextOutsideTheCodePageFindsNothingOnAnyCodePage)
{
    // A level name holding a literal '?', the form such a text would take.
    kbtest::WriteSavegame(slot1 / "savegame.4", "Why? Because", 6);
    WriteFile(slot1 / "note4.txt", "? marks\r\n");
    Scan();
    const CercaForm form = Search(kbtest::u8str(u8"☃"), true, true);
    EXPECT_FALSE(form.Closed);
    EXPECT_EQ(ctx.FoundCount, 0);
    EXPECT_EQ(h.messages.LastText(), GetResString(kStrNoSavegameFound));
    // The plain '?' still finds it.
    EXPECT_TRUE(Search("?", true, false).Closed);
    EXPECT_EQ(ctx.FoundCount, 1);
}
