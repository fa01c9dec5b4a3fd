#include <gtest/gtest.h>

#include "Fakes.h"
#include "frame/StartUp.h"
#include "store/ArchiveFile.h"
#include "platform/FileHelpers.h"

using namespace kb;
using kbtest::ShownMessage;
using kbtest::WriteFile;
using kbtest::WriteSavegame;

namespace {

struct Program : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::Harness h;
    fs::path prog = dir / "prog";
    fs::path exe = prog / "kestrelbox";

    void SetUp() override
    {
        fs::create_directories(prog);
        WriteFile(prog / "default_shot.jpg", "jpg");
    }

    ArchiveProperties MakeArchive(const std::string& name)
    {
        ArchiveProperties a;
        a.SubfolderBaseName = "Slot";
        a.MainFolder = dir / (name + "-arc");
        a.GameFolder = dir / (name + "-game");
        a.GameExePath = a.GameFolder / "tomb4.exe";
        a.MaxSavegameNumber = 15;
        fs::create_directories(a.MainFolder);
        fs::create_directories(a.GameFolder);
        return a;
    }
};

} // namespace

TEST_F(Program, FirstStartUsesDefaultsAndWritesThePreferencesAtExit)
{
    StartUp(h.ctx, exe, "");
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(h.ctx.ProgramFolder, prog);
    EXPECT_EQ(h.ctx.PreferencesFilePath, prog / "manager.prf");
    EXPECT_EQ(h.ctx.DefaultShotPath, prog / "default_shot.jpg");
    EXPECT_EQ(h.ctx.TempFolder, prog / "temp");
    EXPECT_TRUE(fs::is_directory(prog / "temp"));
    EXPECT_EQ(h.ctx.SoundFiles[0], "s1.wav");
    EXPECT_EQ(h.ctx.SoundFiles[6], "s7.wav");
    EXPECT_EQ(h.ctx.SoundFiles[7], "");
    EXPECT_FALSE(IsOn(h.ctx.Prefs.SoundEnabled));
    EXPECT_TRUE(IsOn(h.ctx.Prefs.FindInNotes));
    EXPECT_TRUE(IsOn(h.ctx.Prefs.FindInLevelName));
    EXPECT_TRUE(IsOn(h.ctx.Prefs.CaptureEnabled));
    EXPECT_FALSE(IsOn(h.ctx.Prefs.AllSubfolders));
    EXPECT_EQ(h.ctx.Prefs.ShotFolder, prog);
    EXPECT_TRUE(h.ctx.Prefs.ArchiveFilePath.empty());
    EXPECT_EQ(h.view.clears, 0); // no archive: nothing scanned

    ShutDown(h.ctx);
    const std::string prf = kbtest::ReadFile(prog / "manager.prf");
    ASSERT_EQ(prf.size(), 524u);
    EXPECT_EQ(prf.substr(0, 256), std::string(256, ' '));
    EXPECT_EQ(prf.substr(256, 2), std::string("\0\0", 2));
    EXPECT_EQ(prf.substr(258, kb::NarrowPath(prog).size()), kb::NarrowPath(prog));
    EXPECT_EQ(prf.substr(514), std::string("\xFF\xFF\xFF\xFF\0\0\0\0\xFF\xFF", 10));
}

TEST_F(Program, PreferencesRoundTripCarriesTheReservedField)
{
    Preferences p;
    p.ArchiveFilePath = "/x/a.ksb";
    p.Reserved = 0x1234;
    p.ShotFolder = "/shots";
    p.SoundEnabled = kFlagOn;
    p.CaptureEnabled = kFlagOff;
    WriteFile(prog / "manager.prf", PreferencesToBytes(p));
    StartUp(h.ctx, exe, "");
    EXPECT_EQ(h.ctx.Prefs.Reserved, 0x1234);
    EXPECT_EQ(h.ctx.Prefs.ShotFolder, fs::path("/shots"));
    EXPECT_TRUE(h.ctx.Prefs.ArchiveFilePath.empty()); // that archive file does not exist
    ShutDown(h.ctx);
    p.ArchiveFilePath.clear();
    EXPECT_EQ(kbtest::ReadFile(prog / "manager.prf"), PreferencesToBytes(p));
}

TEST_F(Program, AddedSettingsFollowTheOriginalRecordAndOlderFilesReadThemAsOff)
{
    Preferences p;
    p.ArchiveFilePath = "/x/a.ksb";
    p.ShotFolder = "/shots";
    const std::string original = PreferencesToBytes(p);
    ASSERT_EQ(original.size(), kPreferencesFileSize); // at their defaults nothing is added

    p.DeleteToTrash = kFlagOn;
    p.ImportAtGameExitUnasked = kFlagOn;
    const std::string added = PreferencesToBytes(p);
    ASSERT_EQ(added.size(), kPreferencesKnownSize);
    EXPECT_EQ(added.substr(0, kPreferencesFileSize), original); // what an older version reads
    EXPECT_EQ(added.substr(kPreferencesFileSize), std::string("\xFF\xFF\0\0\xFF\xFF", 6));

    const struct {
        std::string bytes;
        bool trash, atExit, unasked;
        std::string tail;
    } cases[] = {
        {original, false, false, false, ""},
        {added, true, false, true, ""},
        {original + std::string("\xFF\xFF", 2), true, false, false, ""}, // cut inside the added fields
        {added + "later", true, false, true, "later"}, // a later version's fields are carried
    };
    for (const auto& c : cases) {
        const std::optional<Preferences> read = PreferencesFromBytes(c.bytes);
        ASSERT_TRUE(read) << c.bytes.size();
        EXPECT_EQ(IsOn(read->DeleteToTrash), c.trash) << c.bytes.size();
        EXPECT_EQ(IsOn(read->ImportAtGameExit), c.atExit) << c.bytes.size();
        EXPECT_EQ(IsOn(read->ImportAtGameExitUnasked), c.unasked) << c.bytes.size();
        EXPECT_EQ(read->Tail, c.tail);
        EXPECT_EQ(read->ShotFolder, fs::path("/shots"));
    }

    // Through a start and an exit, each file comes back as it was.
    for (const std::string& bytes : {original, added, added + "later"}) {
        WriteFile(prog / "manager.prf", bytes);
        kbtest::Harness run;
        StartUp(run.ctx, exe, "");
        ShutDown(run.ctx);
        std::string expected = bytes;
        expected.replace(0, 256, std::string(256, ' ')); // that archive file does not exist
        EXPECT_EQ(kbtest::ReadFile(prog / "manager.prf"), expected) << bytes.size();
    }
}

TEST_F(Program, DamagedPreferencesGiveDefaultsAndAMessage)
{
    WriteFile(prog / "manager.prf", std::string(100, 'x'));
    StartUp(h.ctx, exe, "");
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.LastText().find((prog / "manager.prf").string()), std::string::npos);
    EXPECT_EQ(h.ctx.Prefs.ShotFolder, prog);
    EXPECT_TRUE(IsOn(h.ctx.Prefs.CaptureEnabled));
}

TEST_F(Program, CommandLineArchiveWinsAndIsKeptAtExit)
{
    ArchiveProperties a = MakeArchive("cmd");
    WriteSavegame(a.MainFolder / "Slot1" / "savegame.0", "Archived", 5);
    const fs::path ksb = dir / "b.KSB";
    ASSERT_TRUE(WriteArchiveFile(ksb, a));
    Preferences p;
    p.ArchiveFilePath = dir / "other.ksb";
    WriteFile(prog / "manager.prf", PreferencesToBytes(p));

    // Also when a shell passes the path in double quotes.
    for (const std::string& arg : {"  " + ksb.string() + " ", "\"" + ksb.string() + "\""}) {
        kbtest::Harness run;
        StartUp(run.ctx, exe, arg);
        EXPECT_EQ(run.ctx.Prefs.ArchiveFilePath, ksb) << arg;
        EXPECT_EQ(run.ctx.RowCount, 1);
        EXPECT_TRUE(run.ctx.ArchiveChanged); // set by the scan
        ShutDown(run.ctx);
        const auto prefs = PreferencesFromBytes(kbtest::ReadFile(prog / "manager.prf"));
        ASSERT_TRUE(prefs);
        EXPECT_EQ(prefs->ArchiveFilePath, ksb);
        WriteFile(prog / "manager.prf", PreferencesToBytes(p));
    }
}

TEST_F(Program, CommandLinePreferencesFileIsReadAndWrittenBack)
{
    Preferences p;
    p.SoundEnabled = kFlagOn;
    p.ShotFolder = "/from-x";
    const fs::path x = dir / "x.prf";
    WriteFile(x, PreferencesToBytes(p));
    StartUp(h.ctx, exe, x.string());
    EXPECT_EQ(h.ctx.PreferencesFilePath, x);
    EXPECT_TRUE(IsOn(h.ctx.Prefs.SoundEnabled));
    h.ctx.Prefs.ShotFolder = "/changed";
    ShutDown(h.ctx);
    EXPECT_EQ(PreferencesFromBytes(kbtest::ReadFile(x))->ShotFolder, fs::path("/changed"));
    EXPECT_FALSE(fs::exists(prog / "manager.prf"));

    // A .prf that does not exist, or another argument, is ignored.
    for (const std::string& arg : {(dir / "none.prf").string(), std::string("whatever.txt")}) {
        kbtest::Harness run;
        StartUp(run.ctx, exe, arg);
        EXPECT_EQ(run.ctx.PreferencesFilePath, prog / "manager.prf");
        EXPECT_TRUE(run.messages.shown.empty());
    }
}

TEST_F(Program, MissingFilesAtStartUp)
{
    fs::remove(prog / "default_shot.jpg");
    Preferences p;
    p.ArchiveFilePath = dir / "gone.ksb";
    WriteFile(prog / "manager.prf", PreferencesToBytes(p));
    StartUp(h.ctx, exe, "");
    // The placeholder picture is reported; the missing archive is not.
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text,
              "Warning: missing default screenshot image \"default_shot.jpg\" in application folder: " + prog.string());
    EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
    EXPECT_TRUE(h.ctx.DefaultShotPath.empty());
    EXPECT_TRUE(h.ctx.Prefs.ArchiveFilePath.empty());
    EXPECT_EQ(h.ctx.RowCount, 0);
}

TEST_F(Program, DamagedArchiveFileOpensNoArchive)
{
    WriteFile(dir / "short.ksb", std::string(500, ' '));
    StartUp(h.ctx, exe, (dir / "short.ksb").string());
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.LastText().find("short.ksb"), std::string::npos);
    EXPECT_TRUE(h.ctx.Prefs.ArchiveFilePath.empty());
}

// The kept-… folders below prog/temp, each with its files by name.
std::map<std::string, std::map<std::string, std::string>> KeptFolders(const fs::path& temp)
{
    std::map<std::string, std::map<std::string, std::string>> kept;
    for (const auto& [name, content] : kbtest::Snapshot(temp))
        if (name.rfind("kept-", 0) == 0)
            kept[fs::path(name).parent_path().string()][fs::path(name).filename().string()] = content;
    return kept;
}

TEST_F(Program, WhatAPlayLeftInTheTemporaryFolderIsKeptNeverDeleted)
{
    WriteFile(prog / "temp" / "other.dat", "not a slot file");
    StartUp(h.ctx, exe, "");
    EXPECT_TRUE(fs::exists(prog / "temp" / "other.dat"));
    EXPECT_TRUE(h.messages.shown.empty());

    // Savegames set aside by a play that was never put back are the
    // player's own: they move into a folder of their own, and so does a
    // lone note or screen-shot.
    WriteSavegame(prog / "temp" / "savegame.0", "own", 7);
    WriteFile(prog / "temp" / "note0.txt", "own note");
    WriteFile(prog / "temp" / "shot3.jpg", "lone shot");
    const std::string bytes = kbtest::ReadFile(prog / "temp" / "savegame.0");
    kbtest::Harness again;
    StartUp(again.ctx, exe, "");
    ASSERT_EQ(again.messages.shown.size(), 1u);
    EXPECT_FALSE(fs::exists(prog / "temp" / "savegame.0"));
    auto kept = KeptFolders(prog / "temp");
    ASSERT_EQ(kept.size(), 1u);
    const std::map<std::string, std::string> first = {{"savegame.0", bytes},
                                                      {"note0.txt", "own note"},
                                                      {"shot3.jpg", "lone shot"}};
    EXPECT_EQ(kept.begin()->second, first);
    EXPECT_NE(again.messages.LastText().find(kept.begin()->first), std::string::npos);

    // A second start in the same second gets a folder of its own; the
    // first one's savegames are never renamed over. A lone note alone is
    // kept as well.
    WriteFile(prog / "temp" / "note5.txt", "second note");
    kbtest::Harness third;
    StartUp(third.ctx, exe, "");
    kept = KeptFolders(prog / "temp");
    ASSERT_EQ(kept.size(), 2u);
    int withFirst = 0, withSecond = 0;
    for (const auto& [folder, files] : kept) {
        withFirst += files == first;
        withSecond += files == std::map<std::string, std::string>{{"note5.txt", "second note"}};
    }
    EXPECT_EQ(withFirst, 1);
    EXPECT_EQ(withSecond, 1);
}

TEST_F(Program, ACopyAlreadyPutBackIsRemovedWithoutAMessage)
{
    // A restore copied savegame.2 back but could not remove it from the
    // temporary folder: the game folder holds the same bytes.
    ArchiveProperties a = MakeArchive("back");
    ASSERT_TRUE(WriteArchiveFile(dir / "back.ksb", a));
    WriteSavegame(a.MainFolder / "Slot1" / "savegame.0", "archived", 50);
    WriteSavegame(a.GameFolder / "savegame.2", "own", 9);
    fs::create_directories(prog / "temp");
    fs::copy_file(a.GameFolder / "savegame.2", prog / "temp" / "savegame.2");
    StartUp(h.ctx, exe, (dir / "back.ksb").string());
    for (const ShownMessage& m : h.messages.shown)
        EXPECT_EQ(m.text.find("never put back"), std::string::npos) << m.text;
    EXPECT_FALSE(fs::exists(prog / "temp" / "savegame.2"));
    EXPECT_TRUE(fs::exists(a.GameFolder / "savegame.2"));
}

TEST_F(Program, LeftoverTemporariesOfAKilledWriteAreRemoved)
{
    ArchiveProperties a = MakeArchive("tmp");
    ASSERT_TRUE(WriteArchiveFile(dir / "tmp.ksb", a));
    fs::create_directories(a.MainFolder / "Slot1");
    WriteSavegame(a.MainFolder / "Slot1" / "savegame.0", "A", 1);
#ifdef _WIN32
    // The Windows helpers name their temporaries "~<name>.kbnew".
    const std::vector<fs::path> leftovers = {a.MainFolder / "Slot1" / "~savegame.0.kbnew",
                                             a.GameFolder / "~savegame.1.kbnew", prog / "~manager.prf.kbnew",
                                             dir / "~tmp.ksb.kbnew"};
    const std::vector<fs::path> others = {a.GameFolder / "~.kbnew", a.GameFolder / "savegame.1.kbnew"};
#else
    const std::vector<fs::path> leftovers = {a.MainFolder / "Slot1" / ".savegame.0.kbnew-a1B2c3",
                                             a.GameFolder / ".savegame.1.kbnew-XyZ123",
                                             prog / ".manager.prf.kbnew-000000", dir / ".tmp.ksb.kbnew-qwerty"};
    const std::vector<fs::path> others = {a.GameFolder / ".kbnew-keep", a.GameFolder / "savegame.1.kbnew-abcdef"};
#endif
    for (const fs::path& p : leftovers)
        WriteFile(p, "half");
    for (const fs::path& p : others)
        WriteFile(p, "not ours");
    StartUp(h.ctx, exe, (dir / "tmp.ksb").string());
    for (const fs::path& p : leftovers)
        EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : others)
        EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(a.MainFolder / "Slot1" / "savegame.0"));
}

TEST_F(Program, UnwritablePreferencesFileIsReportedAndLeftWhole)
{
    StartUp(h.ctx, exe, "");
    h.ctx.PreferencesFilePath = dir / "no-such-folder" / "manager.prf";
    ShutDown(h.ctx);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.LastText().find(h.ctx.PreferencesFilePath.string()), std::string::npos);
}

TEST_F(Program, NewerSavegamesInTheGameFolderAreOfferedForImport)
{
    ArchiveProperties a = MakeArchive("imp");
    WriteSavegame(a.MainFolder / "Slot1" / "savegame.0", "Archived", 39);
    WriteSavegame(a.GameFolder / "savegame.0", "Newer", 40);
    WriteSavegame(a.GameFolder / "savegame.1", "Newest", 41);
    const fs::path ksb = dir / "imp.ksb";
    ASSERT_TRUE(WriteArchiveFile(ksb, a));

    // No: nothing moves.
    StartUp(h.ctx, exe, ksb.string());
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text,
              "There are new savegame to archive in Tomb Raider folder\r\nDo you want move savegames from Tomb Raider "
              "folder to current archive?\r\n(Note: will be moved all savegames  except last (most recent) that will "
              "be renamed as 'first slot' savegame)");
    EXPECT_EQ(h.messages.shown[0].buttons, Buttons::YesNo);
    EXPECT_FALSE(fs::exists(a.MainFolder / "Slot2"));

    // Yes: the import runs.
    kbtest::Harness yes;
    yes.messages.answers.push_back(Answer::Yes);
    StartUp(yes.ctx, exe, ksb.string());
    EXPECT_TRUE(fs::exists(a.MainFolder / "Slot2" / "savegame.1"));
    EXPECT_EQ(kbtest::Snapshot(a.GameFolder).count("savegame.1"), 0u);
}

TEST_F(Program, AnEmptyArchiveImportsTheGameFolderWithoutAsking)
{
    ArchiveProperties a = MakeArchive("empty");
    WriteSavegame(a.GameFolder / "savegame.0", "First", 1);
    const fs::path ksb = dir / "empty.ksb";
    ASSERT_TRUE(WriteArchiveFile(ksb, a));
    StartUp(h.ctx, exe, ksb.string());
    for (const auto& m : h.messages.shown)
        EXPECT_EQ(m.text.find("There are new savegame"), std::string::npos);
    EXPECT_TRUE(fs::exists(a.MainFolder / "Slot1" / "savegame.0"));
    EXPECT_EQ(h.ctx.SavegameTable[0].FolderIndex, 1);
}

// The preferences file, the archive file and the data files are reached in
// whatever letter case they have on disk, and no twin is written beside them.
TEST_F(Program, FilesOfAnotherLetterCaseAreReadAndWrittenBackUnderTheirOwnName)
{
    ArchiveProperties a = MakeArchive("case");
    WriteSavegame(a.MainFolder / "Slot1" / "savegame.0", "Archived", 5);
    ASSERT_TRUE(WriteArchiveFile(dir / "A.KSB", a));
    Preferences p;
    p.ArchiveFilePath = dir / "a.ksb";
    p.SoundEnabled = kFlagOn;
    WriteFile(prog / "Manager.PRF", PreferencesToBytes(p));
    WriteFile(prog / "S7.WAV", "wave");

    StartUp(h.ctx, exe, "");
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_TRUE(IsOn(h.ctx.Prefs.SoundEnabled));
    EXPECT_TRUE(SameName(NarrowPath(h.ctx.Prefs.ArchiveFilePath), NarrowPath(dir / "A.KSB")));
    EXPECT_EQ(h.ctx.RowCount, 1);
    PlaySoundEffect(h.ctx, 6);
    ASSERT_FALSE(h.sound.played.empty());
    EXPECT_TRUE(FileExists(h.sound.played.back()));

    h.ctx.Prefs.CaptureEnabled = kFlagOff;
    ShutDown(h.ctx);
    std::vector<std::string> prfs;
    for (const auto& [name, content] : kbtest::Snapshot(prog))
        if (SameName(fs::path(name).extension().string(), ".prf"))
            prfs.push_back(name);
    EXPECT_EQ(prfs, std::vector<std::string>{"Manager.PRF"});
    EXPECT_FALSE(IsOn(PreferencesFromBytes(kbtest::ReadFile(prog / "Manager.PRF"))->CaptureEnabled));
    EXPECT_EQ(kbtest::Snapshot(dir.path()).count("A.KSB"), 1u);
    EXPECT_EQ(kbtest::Snapshot(dir.path()).count("a.ksb"), 0u);
}

// A path of the preferences that its field can't hold is never stored cut:
// the file keeps its earlier setting for it, and the player is told.
TEST_F(Program, PreferencePathsThatTheFileCantHoldKeepTheirEarlierSetting)
{
    Preferences p;
    p.ShotFolder = dir / "shots";
    WriteFile(prog / "manager.prf", PreferencesToBytes(p));
    StartUp(h.ctx, exe, "");
    const fs::path tooLong = dir / std::string(300, 'x');
    h.ctx.Prefs.ArchiveFilePath = tooLong / "a.ksb";
    h.ctx.Prefs.ShotFolder = tooLong;
    h.ctx.Prefs.SoundEnabled = kFlagOn;
    ShutDown(h.ctx);

    ASSERT_EQ(h.messages.shown.size(), 2u);
    EXPECT_NE(h.messages.shown[0].text.find(DisplayPath(tooLong / "a.ksb")), std::string::npos);
    EXPECT_NE(h.messages.shown[1].text.find("keeps its earlier setting"), std::string::npos);
    const auto stored = PreferencesFromBytes(kbtest::ReadFile(prog / "manager.prf"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->ArchiveFilePath.empty());
    EXPECT_EQ(stored->ShotFolder, dir / "shots");
    EXPECT_TRUE(IsOn(stored->SoundEnabled));
}

// Archive files and folders named beyond ASCII: on the command line (read
// as UTF-8, so also outside the code page), a base name in the code page.
TEST_F(Program, ArchivesNamedBeyondAsciiOpenFromTheCommandLine)
{
    for (const char8_t* name : {u8"Jürgen €.ksb", u8"Ωμέγα.ksb"}) {
        ArchiveProperties a = MakeArchive("na");
        a.SubfolderBaseName = "\xDC"
                              "bung"; // code page
        WriteSavegame(a.MainFolder / fs::path(u8"übung1") / "savegame.0", "Archived", 5);
        const fs::path ksb = dir.path() / fs::path(name);
        ASSERT_TRUE(WriteArchiveFile(ksb, a));
        WriteFile(prog / "manager.prf", PreferencesToBytes(Preferences{}));

        kbtest::Harness run;
        StartUp(run.ctx, exe, "\"" + DisplayPath(ksb) + "\"");
        EXPECT_EQ(run.ctx.Prefs.ArchiveFilePath, ksb) << DisplayPath(ksb);
        EXPECT_EQ(run.ctx.RowCount, 1) << DisplayPath(ksb);
        ShutDown(run.ctx);
        const auto stored = PreferencesFromBytes(kbtest::ReadFile(prog / "manager.prf"));
        ASSERT_TRUE(stored);
        if (HasExactNarrowForm(ksb)) {
            EXPECT_TRUE(run.messages.shown.empty());
            EXPECT_EQ(stored->ArchiveFilePath, ksb);
        } else {
            // Outside the code page: refused with a message, never mangled.
            ASSERT_EQ(run.messages.shown.size(), 1u);
            EXPECT_NE(run.messages.LastText().find("holds characters"), std::string::npos);
            EXPECT_TRUE(stored->ArchiveFilePath.empty());
        }
    }
}

TEST_F(Program, ScreenShotFolderThatNamesAFileBecomesItsFolder)
{
    // Older versions kept the last saved screen-shot's full name.
    WriteFile(prog / "shots" / "last.jpg", "jpeg");
    Preferences p;
    p.ShotFolder = prog / "shots" / "last.jpg";
    WriteFile(prog / "manager.prf", PreferencesToBytes(p));
    StartUp(h.ctx, exe, "");
    EXPECT_EQ(h.ctx.Prefs.ShotFolder, prog / "shots");

    p.ShotFolder = prog / "shots";
    WriteFile(prog / "manager.prf", PreferencesToBytes(p));
    StartUp(h.ctx, exe, "");
    EXPECT_EQ(h.ctx.Prefs.ShotFolder, prog / "shots");
}

TEST_F(Program, ShutDownClosesTheViewerAndTheCaptureDialogOnlyWhenOpen)
{
    StartUp(h.ctx, exe, "");
    ShutDown(h.ctx);
    EXPECT_EQ(h.dialogs.viewerCloses, 0);
    EXPECT_EQ(h.dialogs.captureCloses, 0);
    h.ctx.ViewerOpen = true;
    h.ctx.CaptureOpen = true;
    ShutDown(h.ctx);
    EXPECT_EQ(h.dialogs.viewerCloses, 1);
    EXPECT_EQ(h.dialogs.captureCloses, 1);
}
