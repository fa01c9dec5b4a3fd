#include <gtest/gtest.h>

#include "CodePageCases.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "frame/MainCommands.h"
#include "maintenance/NoteForm.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "play/ArchiveFixture.h"
#include "store/List.h"
#include "store/Savegame.h"

using namespace kb;
using kbtest::Files;
using kbtest::ReadFile;
using kbtest::WriteFile;

namespace {

struct Properties : ::testing::Test, kbtest::ArchiveFixture {
    fs::path slot1 = main / "Slot1";
    fs::path savegame = slot1 / "savegame.3";
    fs::path note = slot1 / "note3.txt";
    fs::path shot = slot1 / "shot3.jpg";

    void SetUp() override
    {
        fs::create_directories(slot1);
        Slot(slot1, 3, "Level A", 12, true, true);
        ctx.DefaultShotPath = program / "default_shot.jpg";
        ctx.Prefs.SoundEnabled = kFlagOn;
        Scan();
        Select({savegame});
    }
    const SavegameEntry& Row() const { return ctx.SavegameTable[0]; }
    // Opens the dialog as the Change button does and plays the script.
    void Open(std::function<void(NoteForm&)> script)
    {
        h.dialogs.note.scripts.push_back(std::move(script));
        mnu_PropSavegame_Click(ctx);
    }
    // Opens the dialog, types into its fields and presses Ok.
    NoteForm OkWith(const std::string& typed, const std::string& counter, bool removeShot = false)
    {
        NoteForm shown;
        Open([&](NoteForm& f) {
            f.Text_Commento = typed;
            f.Text_NuovoNSalvataggio = counter;
            f.Check_EliminaShot = removeShot;
            Pul_Ok_Click(ctx, f);
            shown = f;
        });
        return shown;
    }
    NoteForm Reopened()
    {
        NoteForm form;
        Open([&](NoteForm& f) { form = f; });
        return form;
    }
};

} // namespace

TEST_F(Properties, AHugeNoteIsEditedAndWrittenWhole)
{
    const std::string big = std::string(kNoteReadMax, 'a') + "\r\n" + std::string(1000, 'b') + "\r\n";
    WriteFile(note, big);
    Scan();
    Select({savegame});
    ASSERT_TRUE(Row().NoteCut);
    NoteForm shown;
    Open([&](NoteForm& f) {
        shown = f;
        Pul_Ok_Click(ctx, f);
    });
    EXPECT_EQ(shown.Text_Commento.size(), big.size() - 2);
    EXPECT_EQ(ReadFile(note), big); // nothing was cut off
    EXPECT_TRUE(Row().NoteCut);
    EXPECT_EQ(Row().NoteText.size(), kNoteReadMax);
}

TEST_F(Properties, OpeningShowsTheSelectedSavegame)
{
    h.sound.played.clear();
    const NoteForm form = Reopened();
    EXPECT_EQ(h.dialogs.note.shown, 1);
    EXPECT_EQ(h.sound.played, std::vector<fs::path>{program / "s7.wav"});
    EXPECT_EQ(form.Title, " Savegame properties");
    EXPECT_EQ(form.Text_Path, DisplayPath(savegame));
    EXPECT_EQ(form.Text_Livello, " 12  Level A");
    EXPECT_EQ(form.Text_NuovoNSalvataggio, " 12");
    EXPECT_EQ(form.Text_Commento, "note of Level A");
    EXPECT_EQ(form.Label_ScreenShot, shot);
    EXPECT_FALSE(form.Check_EliminaShot);

    EXPECT_EQ(form.Label_Avviso, "");

    // The counter as the game reads it: all 32 bits, so F9 FF (a -7 the
    // list shows) is 65529 to the game.
    ASSERT_EQ(WriteSaveCounter(savegame, -7), CounterWrite::Written);
    Scan();
    Select({savegame});
    fs::remove(shot);
    const NoteForm wide = Reopened();
    EXPECT_EQ(wide.Text_Livello, " 65529  Level A");
    EXPECT_EQ(wide.Text_NuovoNSalvataggio, " 65529");
    EXPECT_TRUE(wide.Label_ScreenShot.empty());
}

TEST_F(Properties, SaysWhatTheGameWillMakeOfTheSavegame)
{
    std::string bytes = ReadFile(savegame);
    bytes[150] = static_cast<char>(bytes[150] + 1);
    WriteFile(savegame, bytes);
    Scan();
    Select({savegame});
    EXPECT_EQ(Reopened().Label_Avviso, GetResString(kStrChecksumFails));
    EXPECT_EQ(h.view.path, DisplayPath(savegame) + "  " + GetResString(kStrChecksumFails));

    bytes[40] = 'x'; // something after the level name's end
    WriteFile(savegame, bytes);
    Scan();
    Select({savegame});
    EXPECT_EQ(Reopened().Label_Avviso, GetResString(kStrNotThisGamesSavegame));
}

TEST_F(Properties, NoteBytesRoundTrip)
{
    const struct {
        const char* typed;
        std::string file;
        std::string noteText;
        const char* reopened;
    } cases[] = {
        {"line1\r\nline2", "line1\r\nline2\r\n", "line1\x8D\nline2", "line1\r\nline2"},
        {"line1\nline2", "line1\r\nline2\r\n", "line1\x8D\nline2", "line1\r\nline2"}, // Enter in a Qt field
        {"", "\r\n", "", ""},
        {"two\r\n\r\nbreaks\n", "two\r\n\r\nbreaks\r\n\r\n", "two\x8D\n\x8D\nbreaks\x8D\n", "two\r\n\r\nbreaks\r\n"},
        {"Caf\xC3\xA9, \xC3\x9C"
         "ber",
         "Caf\xE9, \xDC"
         "ber\r\n",
         "Caf\xE9, \xDC"
         "ber",
         "Caf\xC3\xA9, \xC3\x9C"
         "ber"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        h.messages.shown.clear();
        const NoteForm done = OkWith(c.typed, " 12");
        EXPECT_TRUE(done.Closed);
        EXPECT_TRUE(h.messages.shown.empty());
        EXPECT_EQ(ReadFile(note), c.file);
        EXPECT_EQ(Row().NoteText, c.noteText);
        EXPECT_EQ(NoteFileText(note), Row().NoteText); // what the next scan reads
        EXPECT_EQ(h.view.lines[0], DisplayListLine(ListLine(ctx, 0)));
        EXPECT_EQ(Reopened().Text_Commento, c.reopened);
    }
    EXPECT_TRUE(ctx.ArchiveChanged);
}

TEST_F(Properties, OkShowsTheNewNoteAndLineInTheMainWindow)
{
    OkWith("Boss\r\nfight", " 12");
    EXPECT_EQ(h.view.note, "Boss\r\nfight");
    EXPECT_NE(h.view.lines[0].find("Boss"), std::string::npos);
    EXPECT_EQ(h.view.SelectedLines(), std::vector<int>{0});
}

TEST_F(Properties, CounterPatchChangesOnlyItsTwoBytes)
{
    const std::string original = ReadFile(savegame);
    ASSERT_EQ(original.size(), 200u);
    const struct {
        const char* text;
        std::optional<std::int16_t> written; // nullopt: the file stays as it is
    } cases[] = {
        {" 12", std::nullopt}, // as filled: unchanged
        {"13", 13},
        {"  2 ", 2},
        {"2.5", 2},
        {"3.5", 4},
        {"-0.5", 0},
        {"+7", 7},
        {"1e2", 100},
        {"32767", 32767},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(savegame, original);
        ctx.SavegameTable[0].SaveCounter = 12;
        h.messages.shown.clear();
        const NoteForm done = OkWith("n", c.text);
        EXPECT_TRUE(done.Closed);
        EXPECT_TRUE(h.messages.shown.empty());
        std::string expected = original;
        if (c.written) {
            const auto bits = static_cast<std::uint16_t>(*c.written);
            expected[75] = static_cast<char>(bits & 0xFF);
            expected[76] = static_cast<char>(bits >> 8);
        }
        EXPECT_EQ(ReadFile(savegame), expected); // byte for byte, length included
        EXPECT_EQ(Row().SaveCounter, c.written.value_or(12));
        EXPECT_EQ(ReadSavegameHeader(savegame).SaveCounter, Row().SaveCounter);
    }
}

TEST_F(Properties, CounterOutOfRangeIsRefusedAndNothingIsWritten)
{
    for (const char* text : {"32768", "-1", "-32768", "32767.5", "1e9", "1e400", "-99999999999999999999"}) {
        SCOPED_TRACE(text);
        const Files before = All();
        h.messages.shown.clear();
        h.sound.played.clear();
        const NoteForm done = OkWith("changed", text, true);
        EXPECT_FALSE(done.Closed); // the player can correct the number
        ASSERT_EQ(h.messages.shown.size(), 1u);
        EXPECT_EQ(h.messages.shown[0].text, Res(kStrCounterOutOfRange, text, kCRLF));
        EXPECT_EQ(h.messages.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(h.sound.played.back(), program / "s5.wav");
        EXPECT_EQ(All(), before);
        EXPECT_EQ(Row().SaveCounter, 12);
        EXPECT_EQ(Row().NoteText, "note of Level A");
    }
}

TEST_F(Properties, ACounterWithHighBitsIsShownWholeAndWrittenWhole)
{
    std::string bytes = ReadFile(savegame);
    bytes[75] = 5;
    bytes[76] = 0;
    bytes[77] = 1; // 65541 to the game; the list shows 5
    WriteFile(savegame, bytes);
    Scan();
    Select({savegame});
    ASSERT_EQ(Row().SaveCounter, 5);

    NoteForm shown = OkWith("n", " 65541"); // as shown: nothing written
    EXPECT_TRUE(shown.Closed);
    EXPECT_EQ(ReadFile(savegame), bytes);
    EXPECT_TRUE(h.messages.shown.empty());

    shown = OkWith("n", "70000");
    EXPECT_FALSE(shown.Closed);
    EXPECT_EQ(h.messages.LastText(), Res(kStrCounterOutOfRange, "70000", kCRLF));
    EXPECT_EQ(ReadFile(savegame), bytes);

    OkWith("n", "5"); // the game reads 5 now, as the list shows
    std::string expected = bytes;
    expected[77] = 0;
    EXPECT_EQ(ReadFile(savegame), expected);
    EXPECT_EQ(ReadSaveCounter32(savegame), 5);
    EXPECT_EQ(Row().SaveCounter, 5);
}

TEST_F(Properties, TheCounterPatchKeepsARealSavegameValid)
{
    const fs::path real =
        fs::path(KB_SOURCE_DIR).parent_path() / "shared" / "real-saves" / "2023-02-05_0a06104_savegame.1";
    if (!fs::exists(real))
        GTEST_SKIP() << "no real savegames at " << real.parent_path().string();
    const std::string original = ReadFile(real);
    WriteFile(savegame, original);
    Scan();
    Select({savegame});
    ASSERT_EQ(Row().SaveCounter, 12);
    ASSERT_EQ(CheckSavegame(savegame), SavegameCheck::Valid);
    OkWith("n", "300");
    const std::string patched = ReadFile(savegame);
    ASSERT_EQ(patched.size(), original.size());
    EXPECT_EQ(patched.substr(0, 75), original.substr(0, 75));
    EXPECT_EQ(patched.substr(77), original.substr(77));
    EXPECT_EQ(ReadSaveCounter32(savegame), 300);
    EXPECT_EQ(CheckSavegame(savegame), SavegameCheck::Valid);
}

TEST_F(Properties, ShortSavegameIsNeverExtended)
{
    const std::string shortFile = kbtest::SavegameBytes("Level A", 0, 50);
    WriteFile(savegame, shortFile);
    Scan();
    Select({savegame});
    OkWith("kept", "13");
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, Res(kStrNoCounter, DisplayPath(savegame)));
    EXPECT_EQ(ReadFile(savegame), shortFile);
    EXPECT_EQ(Row().SaveCounter, 0);
    EXPECT_EQ(ReadFile(note), "kept\r\n"); // the rest of Ok still runs
}

TEST_F(Properties, FilesThatCantBeWrittenAreNamedAndTheRowKeepsTheDisk)
{
    {
        kbtest::Immutable locked(note);
        if (!locked.ok)
            GTEST_SKIP() << "files can't be made unchangeable here";
        kbtest::Immutable lockedFolder(slot1); // the note is replaced by a rename
        OkWith("lost", " 12");
    }
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, Res(kStrNoteNotWritten, DisplayPath(note)));
    EXPECT_EQ(ReadFile(note), "note of Level A\r\n");
    EXPECT_EQ(Row().NoteText, "note of Level A");

    h.messages.shown.clear();
    const std::string before = ReadFile(savegame);
    {
        kbtest::Immutable locked(savegame);
        OkWith("n", "99");
    }
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, Res(kStrCounterNotWritten, DisplayPath(savegame)));
    EXPECT_EQ(ReadFile(savegame), before);
    EXPECT_EQ(Row().SaveCounter, 12);
}

TEST_F(Properties, RemovingTheScreenShot)
{
    WriteFile(ctx.DefaultShotPath, "placeholder");
    OkWith("n", " 12", true);
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_FALSE(fs::exists(shot));
    EXPECT_EQ(h.view.picture, ctx.DefaultShotPath);
    EXPECT_EQ(h.view.lines[0].substr(0, 3), "   "); // the list line lost its picture mark

    // None left: string 162, and the note is still saved.
    OkWith("still saved", " 12", true);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, "This savegame has not a linked screen-shot");
    EXPECT_EQ(h.messages.shown[0].icon, Icon::None);
    EXPECT_EQ(ReadFile(note), "still saved\r\n");
}

TEST_F(Properties, AScreenShotThatCantBeDeletedIsReported)
{
    {
        kbtest::Immutable locked(shot);
        if (!locked.ok)
            GTEST_SKIP() << "files can't be made unchangeable here";
        OkWith("n", " 12", true);
    }
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, Res(kStrShotNotDeleted, DisplayPath(shot)));
    EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(Properties, CancelAppliesNothing)
{
    const Files before = All();
    Open([&](NoteForm& f) {
        f.Text_Commento = "changed";
        f.Text_NuovoNSalvataggio = "40";
        f.Check_EliminaShot = true;
        Pul_Annulla_Click(ctx, f);
        EXPECT_TRUE(f.Closed);
    });
    EXPECT_EQ(All(), before);
    EXPECT_EQ(Row().NoteText, "note of Level A");
    EXPECT_EQ(Row().SaveCounter, 12);
}

TEST_F(Properties, BrowseCopiesTheChosenPictureAtOnce)
{
    ctx.Prefs.ShotFolder = kbtest::Padded(program);
    const fs::path picked = dir / "picked.jpg";
    WriteFile(picked, "new jpeg");
    h.fileDialogs.openAnswers = {std::nullopt, picked};
    Open([&](NoteForm& f) {
        Pul_SfogliaScreen_Click(ctx, f); // cancelled
        EXPECT_EQ(ReadFile(shot), "jpeg of Level A");
        Pul_SfogliaScreen_Click(ctx, f);
        EXPECT_EQ(f.Label_ScreenShot, shot);
        Pul_Annulla_Click(ctx, f); // the copy stays
    });
    ASSERT_EQ(h.fileDialogs.openRequests.size(), 2u);
    EXPECT_EQ(h.fileDialogs.openRequests[0].title, "Select a .jpg screenshot");
    EXPECT_EQ(h.fileDialogs.openRequests[0].filter, "File jpg (*.jpg)|*.jpg");
    EXPECT_EQ(h.fileDialogs.openRequests[0].initialFolder, program);
    EXPECT_TRUE(h.fileDialogs.openRequests[0].fileName.empty());
    EXPECT_EQ(ReadFile(shot), "new jpeg");
    EXPECT_TRUE(h.messages.shown.empty());
}

TEST_F(Properties, BrowseOntoItsOwnScreenShotKeepsIt)
{
    // The same file, however the file dialog spells it.
    h.fileDialogs.openAnswers = {shot, slot1 / ".." / "Slot1" / "shot3.jpg"};
    for (int i = 0; i < 2; ++i)
        Open([&](NoteForm& f) {
            Pul_SfogliaScreen_Click(ctx, f);
            EXPECT_EQ(f.Label_ScreenShot, shot);
        });
    EXPECT_EQ(ReadFile(shot), "jpeg of Level A");
    EXPECT_TRUE(h.messages.shown.empty());
}

TEST_F(Properties, BrowseThatCantCopyNamesBothFiles)
{
    const fs::path missing = dir / "gone.jpg";
    h.fileDialogs.openAnswers = {missing};
    Open([&](NoteForm& f) {
        f.Label_ScreenShot = shot;
        Pul_SfogliaScreen_Click(ctx, f);
        EXPECT_EQ(f.Label_ScreenShot, shot);
    });
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text,
              "Error while copying file [" + DisplayPath(missing) + "] in : " + DisplayPath(shot));
    EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
    EXPECT_EQ(ReadFile(shot), "jpeg of Level A");
}

TEST_F(Properties, ANoteBreakByteMarksALineOnlyBeforeALineFeedOnAnyCodePage)
{
    const std::string mark = MakeListFlags().breakMark;
    const bool doubleByte = kbtest::ActiveCodePage() == 932;
    const struct {
        std::string file;
        std::string shown;
        std::string afterOk; // Ok with nothing changed
        std::size_t marks; // line marks in the list line
    } cases[] = {
        {"T\x8Dma\r\n", CodePageToUtf8("T\x8Dma"), "T\x8Dma\r\n", 0}, // Ť on 1250, Ќ on 1251
        {"\x89\x8D x\r\n", CodePageToUtf8("\x89\x8D x"), "\x89\x8D x\r\n", 0}, // one character on 932
        // Characters, then the line mark the capture dialog writes.
        {"\x89\x8D\x8D\nb\r\n", CodePageToUtf8("\x89\x8D") + "\r\nb", "\x89\x8D\r\nb\r\n", 1},
        // On 932 the 141 is the second byte of a character, and the line
        // feed after it stands alone.
        {"\x89\x8D\nb\r\n", doubleByte ? CodePageToUtf8("\x89\x8D\nb") : CodePageToUtf8("\x89") + "\r\nb",
         doubleByte ? "\x89\x8D\r\nb\r\n" : "\x89\r\nb\r\n", doubleByte ? 0u : 1u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(note, c.file);
        Scan();
        Select({savegame});
        EXPECT_EQ(h.view.note, c.shown);
        std::size_t marks = 0;
        for (std::size_t at = h.view.lines[0].find(mark); at != std::string::npos;
             at = h.view.lines[0].find(mark, at + 1))
            ++marks;
        EXPECT_EQ(marks, c.marks) << h.view.lines[0];
        const NoteForm shown = Reopened();
        EXPECT_EQ(shown.Text_Commento, c.shown);
        OkWith(shown.Text_Commento, shown.Text_NuovoNSalvataggio);
        EXPECT_EQ(ReadFile(note), c.afterOk);
    }
}

TEST_F(Properties, ANoteOutsideTheCodePageIsRefusedNamingItsCharactersOnAnyCodePage)
{
    const std::string before = ReadFile(note);
    h.messages.shown.clear();
    const NoteForm form = OkWith(kbtest::u8str(u8"Snow ☃, a face 😀 and ☃ again"), " 99", true);
    EXPECT_FALSE(form.Closed);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.LastText().find(kbtest::u8str(u8"☃ 😀")), std::string::npos) << h.messages.LastText();
    // Nothing of the Ok was done: note, counter and screen-shot as they were.
    EXPECT_EQ(ReadFile(note), before);
    EXPECT_EQ(Row().SaveCounter, 12);
    EXPECT_TRUE(fs::exists(shot));

    // The characters the code page holds are written as they are.
    for (const kbtest::CodePageCase& c : kbtest::kCodePageCases)
        if (CharactersOutsideCodePage(c.text).empty()) {
            EXPECT_TRUE(OkWith(c.text, " 12").Closed) << c.text;
            EXPECT_EQ(CodePageToUtf8(ReadFile(note)), c.text + "\r\n");
        }
}
