#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "CodePageCases.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "play/CatturaForm.h"
#include "play/ScreenShotForm.h"
#include "store/List.h"
#include "store/Savegame.h"

using namespace kb;
using kbtest::ReadFile;
using kbtest::WriteFile;

namespace {

struct Capture : kbtest::ArchiveFixture, ::testing::Test {
    Capture()
    {
        ctx.Prefs.SoundEnabled = kFlagOn;
        ctx.CaptureArmed = true;
        h.clipboard.picture = true;
    }

    // The form as the pick-up fills it.
    CatturaForm Filled()
    {
        CatturaForm form;
        ImpostaValori(ctx, form);
        return form;
    }

    CatturaForm Chosen(int slot, const std::string& note)
    {
        CatturaForm form = Filled();
        form.Combo_Slot_ListIndex = slot;
        Combo_Slot_Click(ctx, form);
        form.Text_Note = note;
        return form;
    }

    // The archive with two played savegames: Slot1's 3 and 5 in the game's
    // slots 0 and 1, the game's own savegames parked.
    void Parked()
    {
        Slot(main / "Slot1", 3, "Cairo", 30);
        Slot(main / "Slot1", 5, "Giza", 50);
        Slot(game, 0, "Cairo", 30);
        Slot(game, 1, "Giza", 50);
        ctx.SlotsParked = true;
        Scan();
        ctx.PlayedCount = 2;
        ctx.PlayedRows[0] = static_cast<std::int16_t>(Row(main / "Slot1" / "savegame.3"));
        ctx.PlayedRows[1] = static_cast<std::int16_t>(Row(main / "Slot1" / "savegame.5"));
        ASSERT_GE(ctx.PlayedRows[0], 0);
        ASSERT_GE(ctx.PlayedRows[1], 0);
    }

    const SavegameEntry& RowOf(const fs::path& savegame) const
    {
        return ctx.SavegameTable[static_cast<std::size_t>(Row(savegame))];
    }
};

} // namespace

TEST_F(Capture, SlotListHasOneItemPerSlotUpToTheHighestSavegame)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, std::int16_t>> slots; // slot, counter
        std::vector<std::string> items;
        int preselected;
    } cases[] = {
        {"gaps", {{0, 12}, {2, 150}}, {"SLOT  0 ->   12  Level0", "SLOT  1 -> [EMPTY]", "SLOT  2 ->  150  Level2"}, -1},
        {"one savegame",
         {{3, 7}},
         {"SLOT  0 -> [EMPTY]", "SLOT  1 -> [EMPTY]", "SLOT  2 -> [EMPTY]", "SLOT  3 ->    7  Level3"},
         3},
        {"wide numbers, and none above the highest slot",
         {{10, 12345}, {11, -2}, {16, 1}},
         {"SLOT  0 -> [EMPTY]", "SLOT  1 -> [EMPTY]", "SLOT  2 -> [EMPTY]", "SLOT  3 -> [EMPTY]", "SLOT  4 -> [EMPTY]",
          "SLOT  5 -> [EMPTY]", "SLOT  6 -> [EMPTY]", "SLOT  7 -> [EMPTY]", "SLOT  8 -> [EMPTY]", "SLOT  9 -> [EMPTY]",
          "SLOT 10 -> 12345  Level10", "SLOT 11 ->   -2  Level11"},
         -1},
        {"empty game folder", {}, {}, -1},
    };
    for (const auto& c : cases) {
        fs::remove_all(game);
        fs::create_directories(game);
        for (const auto& [slot, counter] : c.slots)
            Slot(game, slot, "Level" + std::to_string(slot), counter);
        h.sound.played.clear();
        const CatturaForm form = Filled();
        EXPECT_EQ(form.Combo_Slot, c.items) << c.what;
        EXPECT_EQ(form.Combo_Slot_ListIndex, c.preselected) << c.what;
        EXPECT_EQ(form.ChosenSlot, c.preselected) << c.what;
        EXPECT_EQ(form.Title, "Tomb Raider screen-shot captured");
        EXPECT_TRUE(ctx.CaptureOpen);
        EXPECT_EQ(h.sound.played, std::vector<fs::path>{program / "s7.wav"});
    }
}

TEST_F(Capture, SingleSavegameIsPreselectedWithItsNoteAndOkWritesTheSameNoteAgain)
{
    Slot(game, 3, "Alexandria", 44);
    WriteFile(game / "NOTE3.TXT", "first\x8D\nsecond\r\n");
    CatturaForm form = Filled();
    EXPECT_EQ(form.ChosenSlot, 3);
    EXPECT_EQ(form.ChosenLevelName, "Alexandria");
    EXPECT_EQ(form.ChosenSaveCounter, 44);
    EXPECT_EQ(form.Text_Note, "first\nsecond");

    Pul_Ok_Click(ctx, form);
    // The file found without regard to case is the one replaced.
    EXPECT_EQ(ReadFile(game / "NOTE3.TXT"), "first\x8D\nsecond\r\n");
    EXPECT_EQ(kbtest::Snapshot(game).count("note3.txt"), 0u); // no twin, also where case is ignored
    EXPECT_TRUE(fs::exists(game / "shot3.jpg"));
}

TEST_F(Capture, ChoosingAnEmptySlotClearsTheChoiceOfLevel)
{
    Slot(game, 0, "Karnak", 5);
    Slot(game, 2, "Luxor", 6);
    CatturaForm form = Chosen(2, "");
    EXPECT_EQ(form.ChosenLevelName, "Luxor");
    form.Combo_Slot_ListIndex = 1;
    Combo_Slot_Click(ctx, form);
    EXPECT_EQ(form.ChosenSlot, 1);
    EXPECT_EQ(form.ChosenLevelName, "");
    EXPECT_EQ(form.ChosenSaveCounter, 0);
    // Ok then links the picture to the empty slot.
    Pul_Ok_Click(ctx, form);
    EXPECT_TRUE(fs::exists(game / "shot1.jpg"));
    EXPECT_TRUE(form.Closed);
}

TEST_F(Capture, OkWithoutASlotAsksForOneAndStaysOpen)
{
    CatturaForm form = Filled();
    ASSERT_TRUE(form.Combo_Slot.empty());
    const auto before = All();
    h.sound.played.clear();
    Pul_Ok_Click(ctx, form);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, "You must set slot/savegame to link current screen-shot");
    EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
    EXPECT_EQ(h.sound.played, std::vector<fs::path>{program / "s5.wav"});
    EXPECT_FALSE(form.Closed);
    EXPECT_TRUE(ctx.CaptureOpen);
    EXPECT_EQ(All(), before);
}

TEST(CaptureNote, TypedLineBreaksReachTheFileAsByte141AndLineFeed)
{
    const struct {
        const char* typed;
        const char* bytes;
    } cases[] = {
        {"a\nb", "a\x8D\nb\r\n"},
        {"a\r\nb", "a\x8D\nb\r\n"},
        {"  a\n\nb  \n", "a\x8D\n\x8D\nb\r\n"},
        {"caf\xC3\xA9", "caf\xE9\r\n"},
        {"", ""},
        {" \n\t ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CapturedNoteBytes(c.typed), c.bytes) << c.typed;
}

TEST_F(Capture, OkWhileParkedLinksToTheSlotAndToTheArchivedSavegame)
{
    Parked();
    const int row = ctx.PlayedRows[1];
    CatturaForm form = Chosen(1, "a\nb");
    Pul_Ok_Click(ctx, form);

    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(ReadFile(game / "shot1.jpg"), h.clipboard.jpeg);
    EXPECT_EQ(ReadFile(main / "Slot1" / "shot5.jpg"), h.clipboard.jpeg);
    EXPECT_EQ(ReadFile(game / "note1.txt"), "a\x8D\nb\r\n");
    EXPECT_EQ(ReadFile(main / "Slot1" / "note5.txt"), "a\x8D\nb\r\n");
    EXPECT_EQ(RowOf(main / "Slot1" / "savegame.5").NoteText, "a\x8D\nb");
    // Its line shows the note and the screen-shot, and it alone is selected.
    EXPECT_EQ(h.view.lines[static_cast<std::size_t>(row)], DisplayListLine(ListLine(ctx, row)));
    EXPECT_NE(h.view.lines[static_cast<std::size_t>(row)].find("a \xC2\xB6 b"), std::string::npos);
    EXPECT_EQ(h.view.SelectedLines(), std::vector<int>{row});
    EXPECT_FALSE(ctx.PendingShotLink);

    // The dialog closed, the pick-up is armed for the next picture, and the
    // game was looked for to come back to the front; nothing was started.
    EXPECT_TRUE(form.Closed);
    EXPECT_FALSE(ctx.CaptureOpen);
    EXPECT_TRUE(ctx.CaptureArmed);
    EXPECT_EQ(h.clipboard.clears, 1);
    EXPECT_TRUE(h.shell.opened.empty());
}

TEST_F(Capture, OkWhileParkedOnASlotNotPlayedTouchesOnlyTheGameFolder)
{
    Parked();
    Slot(game, 5, "Written by the game", 51);
    const auto lines = h.view.lines;
    const auto archive = kbtest::In(All(), "arc/Slot1");
    CatturaForm form = Chosen(5, "late");
    Pul_Ok_Click(ctx, form);
    EXPECT_TRUE(fs::exists(game / "shot5.jpg"));
    EXPECT_EQ(ReadFile(game / "note5.txt"), "late\r\n");
    EXPECT_EQ(kbtest::In(All(), "arc/Slot1"), archive);
    EXPECT_EQ(h.view.lines, lines);
    EXPECT_EQ(RowOf(main / "Slot1" / "savegame.5").NoteText, "");
    EXPECT_FALSE(ctx.PendingShotLink);
}

TEST_F(Capture, OkWhileNotParkedMarksThePendingLinkAndShowsTheNote)
{
    Slot(main / "Slot1", 0, "Cairo", 30);
    Slot(game, 2, "Giza", 50);
    Scan();
    const int row = Row(game / "savegame.2");
    ASSERT_GE(row, 0);
    CatturaForm form = Chosen(2, "sphinx");
    Pul_Ok_Click(ctx, form);
    EXPECT_TRUE(ctx.PendingShotLink);
    EXPECT_EQ(ReadFile(game / "note2.txt"), "sphinx\r\n");
    EXPECT_EQ(ctx.SavegameTable[static_cast<std::size_t>(row)].NoteText, "sphinx");
    EXPECT_EQ(h.view.SelectedLines(), std::vector<int>{row});

    // An empty note writes no file, leaves the old one and the row's note.
    CatturaForm again = Chosen(2, "  ");
    Pul_Ok_Click(ctx, again);
    EXPECT_EQ(ReadFile(game / "note2.txt"), "sphinx\r\n");
    EXPECT_EQ(ctx.SavegameTable[static_cast<std::size_t>(row)].NoteText, "sphinx");
}

TEST_F(Capture, FilesOfTheLinkThatCannotBeWrittenAreNamedInOneMessage)
{
    Parked();
    // Folders in the place of the archived savegame's screen-shot and note.
    fs::create_directories(main / "Slot1" / "shot3.jpg");
    fs::create_directories(main / "Slot1" / "note3.txt");
    CatturaForm form = Chosen(0, "kept");
    Pul_Ok_Click(ctx, form);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    const std::string& text = h.messages.shown[0].text;
    EXPECT_EQ(text.rfind(GetResString(kStrLinkNotWritten), 0), 0u);
    EXPECT_NE(text.find(DisplayPath(main / "Slot1" / "shot3.jpg")), std::string::npos);
    EXPECT_NE(text.find(DisplayPath(main / "Slot1" / "note3.txt")), std::string::npos);
    EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
    // The game folder got both; the row keeps what its own note file says.
    EXPECT_TRUE(fs::exists(game / "shot0.jpg"));
    EXPECT_EQ(ReadFile(game / "note0.txt"), "kept\r\n");
    EXPECT_EQ(RowOf(main / "Slot1" / "savegame.3").NoteText, "");
    EXPECT_TRUE(form.Closed);
}

TEST_F(Capture, ScreenShotAndNoteThatTheGameFolderRefusesAreReported)
{
    Slot(game, 0, "Cairo", 30);
    fs::create_directories(game / "shot0.jpg");
    fs::create_directories(game / "note0.txt");
    CatturaForm form = Chosen(0, "lost?");
    Pul_Ok_Click(ctx, form);
    ASSERT_EQ(h.messages.shown.size(), 2u);
    EXPECT_EQ(h.messages.shown[0].text, "Error saving screenshot in: " + DisplayPath(game / "shot0.jpg"));
    EXPECT_NE(h.messages.shown[1].text.find(DisplayPath(game / "note0.txt")), std::string::npos);
    EXPECT_TRUE(form.Closed);
}

TEST_F(Capture, CancelWritesNothingAndArmsAgain)
{
    Slot(game, 0, "Cairo", 30);
    const auto before = All();
    CatturaForm form = Chosen(0, "never");
    ctx.CaptureArmed = false;
    Pul_Annulla_Click(ctx, form);
    EXPECT_EQ(All(), before);
    EXPECT_TRUE(form.Closed);
    EXPECT_TRUE(ctx.CaptureArmed);
    EXPECT_FALSE(ctx.CaptureOpen);
    EXPECT_EQ(h.clipboard.clears, 1);
}

TEST_F(Capture, PickUpOpensTheDialogOnceAndArmsAgainWhenItCloses)
{
    Slot(game, 0, "Cairo", 30);
    // Disarmed, or with capture off in the preferences: the clipboard is not
    // even looked at.
    ctx.CaptureArmed = false;
    PickUpScreenShot(ctx);
    ctx.CaptureArmed = true;
    ctx.Prefs.CaptureEnabled = kFlagOff;
    PickUpScreenShot(ctx);
    EXPECT_EQ(h.clipboard.looks, 0);
    ctx.Prefs.CaptureEnabled = kFlagOn;

    // No picture yet: nothing happens, the next tick looks again.
    h.clipboard.picture = false;
    PickUpScreenShot(ctx);
    EXPECT_EQ(h.dialogs.cattura.shown, 0);
    EXPECT_TRUE(ctx.CaptureArmed);

    // A picture: the game gets Enter and the dialog opens, left open.
    h.clipboard.picture = true;
    PickUpScreenShot(ctx);
    EXPECT_EQ(h.topWindows.enters, 1);
    EXPECT_EQ(h.dialogs.cattura.shown, 1);
    EXPECT_EQ(h.dialogs.lastCattura.ChosenSlot, 0);
    EXPECT_FALSE(ctx.CaptureArmed);
    EXPECT_TRUE(ctx.CaptureOpen);
    const int looks = h.clipboard.looks;
    PickUpScreenShot(ctx);
    PickUpScreenShot(ctx);
    EXPECT_EQ(h.dialogs.cattura.shown, 1);
    EXPECT_EQ(h.clipboard.looks, looks);

    // Closing it (here its close box) arms the pick-up for the next one.
    Form_Unload(ctx, h.dialogs.lastCattura);
    EXPECT_TRUE(ctx.CaptureArmed);
    EXPECT_FALSE(h.clipboard.picture);
    h.clipboard.picture = true;
    h.dialogs.cattura.scripts.push_back([this](CatturaForm& form) { Pul_Annulla_Click(ctx, form); });
    PickUpScreenShot(ctx);
    EXPECT_EQ(h.dialogs.cattura.shown, 2);
    EXPECT_TRUE(ctx.CaptureArmed);
    EXPECT_FALSE(ctx.CaptureOpen);
}

TEST_F(Capture, PictureWithoutTheSettingsToHandleItGivesMessage280AndStaysArmed)
{
    const struct {
        const char* what;
        std::int16_t max;
        fs::path folder;
    } cases[] = {
        {"highest slot 0", 0, game},
        {"no game folder", 15, ""},
        {"game folder missing", 15, dir / "gone"},
    };
    for (const auto& c : cases) {
        ctx.Archive.MaxSavegameNumber = c.max;
        ctx.Archive.GameFolder = c.folder;
        h.clipboard.picture = true;
        h.clipboard.clears = 0;
        h.messages.shown.clear();
        h.sound.played.clear();
        PickUpScreenShot(ctx);
        ASSERT_EQ(h.messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(h.messages.shown[0].text, GetResString(kStrCapturePrefsUnset) + "\r");
        EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
        EXPECT_EQ(h.sound.played, std::vector<fs::path>{program / "s5.wav"});
        EXPECT_EQ(h.clipboard.clears, 1);
        EXPECT_TRUE(ctx.CaptureArmed) << c.what;
        EXPECT_EQ(h.dialogs.cattura.shown, 0);
        EXPECT_EQ(h.topWindows.enters, 0);
    }
    // The clipboard was emptied: the next tick shows nothing.
    PickUpScreenShot(ctx);
    EXPECT_EQ(h.messages.shown.size(), 1u);
}

TEST_F(Capture, SaveAsProposesANameInsideTheScreenShotFolderAndKeepsItAFolder)
{
    const fs::path shots = dir / "Shots";
    fs::create_directories(shots / "x");
    ctx.Prefs.ShotFolder = shots;
    CatturaForm form = Filled();

    h.fileDialogs.saveAnswers.push_back(shots / "x" / "mine.jpg");
    Pul_SalvaScreenShot_Click(ctx, form);
    ASSERT_EQ(h.fileDialogs.saveRequests.size(), 1u);
    const FileDialogRequest& first = h.fileDialogs.saveRequests[0];
    EXPECT_EQ(first.title, "Save screen-shot as ..");
    EXPECT_EQ(first.filter, "Jpeg files (*.jpg)|*.jpg");
    EXPECT_EQ(first.initialFolder, shots);
    EXPECT_TRUE(first.askOverwrite);
    EXPECT_EQ(first.fileName, shots / "screen-shot.jpg");
    EXPECT_TRUE(fs::exists(shots / "x" / "mine.jpg"));
    EXPECT_EQ(ctx.Prefs.ShotFolder, shots / "x");
    EXPECT_FALSE(form.Closed);

    // A level name from a savegame never leads the proposal elsewhere.
    Slot(game, 4, "../..\\Giza: the \"Sphinx\"?", 12);
    form = Chosen(4, "");
    h.fileDialogs.saveAnswers.push_back(std::nullopt);
    Pul_SalvaScreenShot_Click(ctx, form);
    const FileDialogRequest& second = h.fileDialogs.saveRequests.at(1);
    EXPECT_EQ(second.initialFolder, shots / "x");
    EXPECT_EQ(second.fileName.parent_path(), shots / "x");
    EXPECT_EQ(second.fileName.filename().string(), "___.__Giza_ the _Sphinx___12.jpg");
    EXPECT_EQ(ctx.Prefs.ShotFolder, shots / "x"); // cancelled: unchanged

    // The name the copy of all screen-shots gives the same savegame, never
    // a hidden file.
    Slot(game, 5, ".Tomb", 3);
    form = Chosen(5, "");
    h.fileDialogs.saveAnswers.push_back(std::nullopt);
    Pul_SalvaScreenShot_Click(ctx, form);
    EXPECT_EQ(h.fileDialogs.saveRequests.at(2).fileName.filename().string(), "_Tomb_3.jpg");
}

TEST_F(Capture, SaveAsThatFailsNamesTheFile)
{
    CatturaForm form = Filled();
    h.fileDialogs.saveAnswers.push_back(dir / "missing" / "a.jpg");
    Pul_SalvaScreenShot_Click(ctx, form);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text, "Error saving screenshot in : " + DisplayPath(dir / "missing" / "a.jpg"));
    EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
}

TEST_F(Capture, ZoomOpensTheViewerWithTheCurrentPictureAndItsPlaceholder)
{
    ctx.CurrentShotPath = game / "shot1.jpg";
    ctx.DefaultShotPath = program / "default_shot.jpg";
    std::string title = "unset";
    h.dialogs.screenShot.scripts.push_back([&](ScreenShotForm& form) { title = form.Title; });
    Pul_Zoom_Click(ctx);
    EXPECT_EQ(h.dialogs.screenShot.shown, 1);
    EXPECT_EQ(title, "");
    EXPECT_EQ(h.dialogs.lastScreenShot.Image1, game / "shot1.jpg");
    EXPECT_EQ(h.dialogs.lastScreenShot.Placeholder, program / "default_shot.jpg");
    EXPECT_TRUE(ctx.ViewerOpen);

    ctx.CurrentShotPath = game / "shot2.jpg";
    Pul_Zoom_Click(ctx);
    EXPECT_EQ(h.dialogs.lastScreenShot.Image1, game / "shot2.jpg");
    Form_Unload(ctx, h.dialogs.lastScreenShot);
    EXPECT_FALSE(ctx.ViewerOpen);
}

TEST(ScreenShotViewer, PictureFillsTheClientAreaUnlessMinimized)
{
    kbtest::Harness h;
    ScreenShotForm form;
    EXPECT_EQ(form.Image1_Width, 320); // 4800 × 3600 twips
    EXPECT_EQ(form.Image1_Height, 240);
    form.ClientWidth = 991; // a 1000 × 800 window with classic borders
    form.ClientHeight = 773;
    Form_Resize(h.ctx, form);
    EXPECT_EQ(form.Image1_Width, 991);
    EXPECT_EQ(form.Image1_Height, 773);
    form.Minimized = true;
    form.ClientWidth = 160;
    form.ClientHeight = 0;
    Form_Resize(h.ctx, form);
    EXPECT_EQ(form.Image1_Width, 991);
    EXPECT_EQ(form.Image1_Height, 773);
}

TEST_F(Capture, ANoteOutsideTheCodePageKeepsTheDialogOpenAndWritesNothingOnAnyCodePage)
{
    Slot(game, 0, "Cairo", 30);
    const auto before = All();
    CatturaForm form = Chosen(0, kbtest::u8str(u8"fire \U0001F525"));
    Pul_Ok_Click(ctx, form);
    EXPECT_FALSE(form.Closed);
    EXPECT_NE(h.messages.LastText().find(kbtest::u8str(u8"\U0001F525")), std::string::npos) << h.messages.LastText();
    EXPECT_EQ(All(), before); // neither the picture nor the note
}
