#include <gtest/gtest.h>

#include "ArchiveCommandsFixture.h"
#include "Fakes.h"
#include "platform/FileHelpers.h"
#include "store/ArchiveFile.h"

using namespace kb;
using kbtest::WriteFile;
using kbtest::WriteSavegame;

TEST(ArchiveFile, BytesAreFixedWidthFieldsInOrder)
{
    ArchiveProperties a;
    a.SubfolderBaseName = "Slot";
    a.MainFolder = "D:\\Arc";
    a.GameFolder = "C:\\TR4";
    a.GameExePath = "C:\\TR4\\tomb4.exe";
    a.MaxSavegameNumber = 15;
    a.SavegameCount = 70000;
    const std::string bytes = ArchiveToBytes(a);
    ASSERT_EQ(bytes.size(), 1030u);
    EXPECT_EQ(bytes.substr(256, 256), "D:\\Arc" + std::string(250, ' '));
    EXPECT_EQ(bytes.substr(0, 4), "Slot");
    EXPECT_EQ(bytes.substr(1024, 2), std::string("\x0F\x00", 2));
    EXPECT_EQ(bytes.substr(1026, 4), std::string("\x70\x11\x01\x00", 4));

    const auto back = ArchiveFromBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SubfolderBaseName, "Slot");
    EXPECT_EQ(back->MainFolder, fs::path("D:\\Arc"));
    EXPECT_EQ(back->GameExePath, fs::path("C:\\TR4\\tomb4.exe"));
    EXPECT_EQ(back->MaxSavegameNumber, 15);
    EXPECT_EQ(back->SavegameCount, 70000);
    EXPECT_FALSE(ArchiveFromBytes(bytes.substr(0, 1029)));

    // A longer text is cut at 256 characters.
    a.MainFolder = std::string(300, 'm');
    EXPECT_EQ(ArchiveToBytes(a).substr(256, 257), std::string(256, 'm') + "C");
}

TEST_F(ArchiveCommands, SaveWritesTheWholeRecordAndClearsTheMark)
{
    h.ctx.Archive = Record("a");
    h.ctx.Prefs.ArchiveFilePath = kbtest::Padded(dir / "a.ksb");
    h.ctx.ArchiveChanged = true;
    SaveArchive(h.ctx);
    EXPECT_FALSE(h.ctx.ArchiveChanged);
    EXPECT_EQ(kbtest::ReadFile(dir / "a.ksb"), ArchiveToBytes(h.ctx.Archive));

    // A file that can't be written is reported and the mark stays.
    h.ctx.Prefs.ArchiveFilePath = dir / "missing" / "a.ksb";
    h.ctx.ArchiveChanged = true;
    SaveArchive(h.ctx);
    EXPECT_TRUE(h.ctx.ArchiveChanged);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.LastText().find((dir / "missing" / "a.ksb").string()), std::string::npos);
}

TEST_F(ArchiveCommands, AutoSaveAsksForANameForAnUnnamedArchive)
{
    for (const char* name : {"NoName.ksb", "NONAME.KSB"}) {
        h.ctx.Prefs.ArchiveFilePath = h.ctx.ProgramFolder / name;
        h.ctx.ArchiveChanged = true;
        h.ctx.RowCount = 0;
        h.fileDialogs.saveAnswers.push_back(dir / "chosen.ksb");
        AutoSaveArchive(h.ctx);
        ASSERT_FALSE(h.fileDialogs.saveRequests.empty());
        const FileDialogRequest& r = h.fileDialogs.saveRequests.back();
        EXPECT_EQ(r.fileName, h.ctx.ProgramFolder / name);
        EXPECT_EQ(r.initialFolder, h.ctx.ProgramFolder);
        EXPECT_EQ(r.title, "Save savegames archive");
        EXPECT_EQ(r.filter, "Kestrelbox archive (*.ksb)|*.ksb");
        EXPECT_EQ(h.ctx.Prefs.ArchiveFilePath, dir / "chosen.ksb");
        EXPECT_FALSE(h.ctx.ArchiveChanged);
    }
    // Nothing changed: nothing is written or asked.
    AutoSaveArchive(h.ctx);
    EXPECT_EQ(h.fileDialogs.saveRequests.size(), 2u);
}

TEST_F(ArchiveCommands, AutoSaveCountsOnlyArchivedRows)
{
    h.ctx.Prefs.ArchiveFilePath = dir / "a.ksb";
    h.ctx.ArchiveChanged = true;
    h.ctx.RowCount = 3;
    h.ctx.SavegameTable[0].FolderIndex = 1;
    h.ctx.SavegameTable[1].FolderIndex = 1;
    h.ctx.SavegameTable[2].FolderIndex = 0;
    AutoSaveArchive(h.ctx);
    EXPECT_EQ(ReadArchiveFile(dir / "a.ksb")->SavegameCount, 2);
}

TEST_F(ArchiveCommands, ValidateReportsTheFirstMissingSetting)
{
    struct Case {
        std::function<void(ArchiveProperties&)> change;
        std::string message;
        Icon icon;
    } cases[] = {
        {[](ArchiveProperties& a) { a.SubfolderBaseName = "   "; }, "You must set sub-folder name for archive",
         Icon::None},
        {[](ArchiveProperties& a) {
             a.MainFolder.clear();
             a.GameFolder.clear();
         },
         "You must set main folder archive", Icon::None},
        {[](ArchiveProperties& a) { a.GameFolder = "  "; }, "You must set Tomb Raider application folder", Icon::None},
        {[](ArchiveProperties& a) { a.GameExePath = a.GameFolder; }, "You must set Tomb raider application path",
         Icon::None},
        {[](ArchiveProperties& a) { a.GameExePath = a.GameFolder / "missing.exe"; },
         "You must set Tomb raider application path", Icon::None},
        {[](ArchiveProperties& a) { a.MaxSavegameNumber = 0; },
         "You must set max number of savegame that tomb raider application can handle", Icon::Critical},
    };
    for (const Case& c : cases) {
        h.ctx.Archive = Record("v");
        fs::create_directories(h.ctx.Archive.GameFolder);
        WriteFile(h.ctx.Archive.GameExePath, "exe");
        c.change(h.ctx.Archive);
        h.messages.shown.clear();
        EXPECT_FALSE(ValidateArchiveProperties(h.ctx));
        ASSERT_EQ(h.messages.shown.size(), 1u);
        EXPECT_EQ(h.messages.shown[0].text, c.message);
        EXPECT_EQ(h.messages.shown[0].icon, c.icon);
    }
    h.ctx.Archive = Record("v");
    h.ctx.Archive.SubfolderBaseName = " Slot ";
    EXPECT_TRUE(ValidateArchiveProperties(h.ctx));
    EXPECT_EQ(h.ctx.Archive.SubfolderBaseName, "Slot");
}

// A path that its 256-byte field can't hold is refused when the archive is
// saved: nothing is written, the mark stays, and the message names the path.
TEST_F(ArchiveCommands, APathThatItsFieldCantHoldIsRefusedAtSave)
{
    const fs::path tooLong = dir / std::string(300 - NarrowPath(dir.path()).size(), 'm');
    struct Case {
        std::function<void(ArchiveProperties&)> change;
        std::string shown;
    } cases[] = {
        {[&](ArchiveProperties& a) { a.MainFolder = tooLong; }, DisplayPath(tooLong)},
        {[&](ArchiveProperties& a) { a.GameFolder = kbtest::Padded(tooLong); }, DisplayPath(tooLong)},
        {[&](ArchiveProperties& a) { a.GameExePath = tooLong / "tomb4.exe"; }, DisplayPath(tooLong / "tomb4.exe")},
        {[&](ArchiveProperties& a) { a.SubfolderBaseName = std::string(257, 's'); }, std::string(257, 's')},
    };
    const fs::path ksb = dir / "a.ksb";
    for (const Case& c : cases) {
        WriteFile(ksb, "old");
        h.ctx.Archive = Record("a");
        c.change(h.ctx.Archive);
        h.ctx.Prefs.ArchiveFilePath = ksb;
        h.ctx.ArchiveChanged = true;
        h.messages.shown.clear();
        SaveArchive(h.ctx);
        EXPECT_TRUE(h.ctx.ArchiveChanged);
        EXPECT_EQ(kbtest::ReadFile(ksb), "old");
        ASSERT_EQ(h.messages.shown.size(), 1u);
        EXPECT_EQ(h.messages.shown[0].text.rfind("The path \"" + c.shown + "\" is longer than the 256 characters", 0),
                  0u)
            << h.messages.shown[0].text;
        EXPECT_NE(h.messages.shown[0].text.find("was not written"), std::string::npos);
        EXPECT_EQ(h.messages.shown[0].icon, Icon::Critical);
    }

    // Exactly 256 bytes fit.
    h.ctx.Archive = Record("a");
    h.ctx.Archive.MainFolder = dir / std::string(256 - NarrowPath(dir / "x").size() + 1, 'f');
    ASSERT_EQ(NarrowPath(h.ctx.Archive.MainFolder).size(), 256u);
    h.messages.shown.clear();
    SaveArchive(h.ctx);
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(ReadArchiveFile(ksb)->MainFolder, h.ctx.Archive.MainFolder);

    // Save as refuses a chosen file whose own path the preferences can't hold.
    h.ctx.ArchiveChanged = true;
    h.fileDialogs.saveAnswers.push_back(tooLong / "b.ksb");
    SaveArchiveAs(h.ctx);
    EXPECT_EQ(h.ctx.Prefs.ArchiveFilePath, ksb);
    EXPECT_TRUE(h.ctx.ArchiveChanged);
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_NE(h.messages.shown[0].text.find(DisplayPath(tooLong / "b.ksb")), std::string::npos);
}

TEST_F(ArchiveCommands, PathsBeyondAsciiAreStoredInTheCodePageOrRefused)
{
    h.ctx.Archive = Record("x");
    h.ctx.Archive.MainFolder = dir.path() / fs::path(u8"Läufer €");
    h.ctx.Prefs.ArchiveFilePath = dir.path() / fs::path(u8"Übung.ksb");
    h.ctx.ArchiveChanged = true;
    SaveArchive(h.ctx);
    EXPECT_TRUE(h.messages.shown.empty());
    EXPECT_EQ(ReadArchiveFile(h.ctx.Prefs.ArchiveFilePath)->MainFolder, h.ctx.Archive.MainFolder);

    const fs::path outside = dir.path() / fs::path(u8"Ωμέγα");
    EXPECT_EQ(PathFieldProblem(outside), HasExactNarrowForm(outside) ? 0 : 1051);
#ifdef _WIN32
    // Letters outside the active code page can't be written into the field.
    h.ctx.Archive.GameFolder = outside;
    h.ctx.ArchiveChanged = true;
    WriteFile(h.ctx.Prefs.ArchiveFilePath, "old");
    SaveArchive(h.ctx);
    EXPECT_TRUE(h.ctx.ArchiveChanged);
    EXPECT_EQ(kbtest::ReadFile(h.ctx.Prefs.ArchiveFilePath), "old");
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].text.rfind("The path \"" + DisplayPath(outside) + "\" holds characters", 0), 0u);
#endif
}
