// Names and paths beyond ASCII: the narrow form of paths, letter case in the
// code page, paths outside the code page and past the classic length limit.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "Fakes.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"

using namespace kb;
using kbtest::TempDir;
using kbtest::WriteFile;

namespace {

// The narrow form of a name written here in UTF-8.
std::string Narrow(const char8_t* utf8) { return NarrowPath(fs::path(utf8)); }

} // namespace

TEST(NarrowPaths, RoundTripThroughTheStoredFormAndReachTheFiles)
{
    TempDir dir;
    for (const char8_t* name : {u8"Jürgen", u8"Preis €", u8"Œuvre ŠŽ"}) {
        const fs::path folder = dir.path() / fs::path(name);
        ASSERT_TRUE(CreateFolder(folder));
        WriteFile(folder / "savegame.0", "x");
        const fs::path back = PathFromNarrow(NarrowPath(folder));
        EXPECT_EQ(back, folder);
        EXPECT_TRUE(HasExactNarrowForm(folder));
        EXPECT_TRUE(FolderExists(back));
        EXPECT_TRUE(FileExists(back / "SAVEGAME.0"));
        const std::vector<DirEntry> entries = ListFolder(dir.path());
        bool listed = false;
        for (const DirEntry& e : entries)
            listed = listed || e.name == NarrowPath(fs::path(name));
        EXPECT_TRUE(listed) << DisplayPath(folder);
        EXPECT_TRUE(DeleteFileForced(back / "savegame.0"));
        EXPECT_FALSE(fs::exists(folder / "savegame.0"));
    }
#ifdef _WIN32
    // The narrow form is the code page itself, as the stored fields hold it.
    if (GetACP() == 1252) {
        EXPECT_EQ(Narrow(u8"Jürgen €"), "J\xFCrgen \x80");
    }
#else
    EXPECT_EQ(Narrow(u8"Jürgen €"), "J\xC3\xBCrgen \xE2\x82\xAC");
#endif
    EXPECT_EQ(PathFromUtf8("J\xC3\xBCrgen"), fs::path(u8"Jürgen"));
}

TEST(NarrowPaths, LetterCaseFoldsInTheCodePage)
{
    EXPECT_TRUE(SameName(Narrow(u8"ÜBUNG1"), Narrow(u8"übung1")));
    EXPECT_TRUE(SameName(Narrow(u8"CAFÉ Œ"), Narrow(u8"café œ")));
    EXPECT_FALSE(SameName(Narrow(u8"übung1"), Narrow(u8"ubung1")));
    EXPECT_EQ(LowerCase(Narrow(u8"LÄUFER")), Narrow(u8"läufer"));
    EXPECT_TRUE(WildcardMatch(Narrow(u8"NOTIZ-Ä*.TXT"), Narrow(u8"notiz-ä1.txt")));
    EXPECT_FALSE(WildcardMatch(Narrow(u8"notiz-ä*.txt"), Narrow(u8"notiz-a1.txt")));
#ifndef _WIN32
    // A name that is not UTF-8 keeps its bytes; only ASCII letters fold there.
    EXPECT_EQ(LowerCase("CAF\xC9"), "caf\xC9");
    EXPECT_EQ(LowerCase("\xC9TAPE"), "\xC9tape");
#endif
    EXPECT_EQ(PathFromNarrow(NameFromCodePage("L\xE4ufer")), fs::path(u8"L\u00e4ufer"));
}

TEST(NarrowPaths, APathOutsideTheCodePageIsKnownAndStillReached)
{
    TempDir dir;
    const fs::path folder = dir.path() / fs::path(u8"Ωμέγα Ж");
    ASSERT_TRUE(CreateFolder(folder));
    WriteFile(folder / "Savegame.1", "one");
    // The file helpers take the path itself, never its narrow form.
    EXPECT_TRUE(FolderExists(folder));
    EXPECT_TRUE(FileExists(folder / "savegame.1"));
    EXPECT_EQ(ReadFileBytes(folder / "Savegame.1"), std::optional<std::string>("one"));
    EXPECT_TRUE(CopyFileOver(folder / "Savegame.1", folder / "savegame.2"));
    EXPECT_EQ(TrimPath(kbtest::Padded(folder)), folder);
    EXPECT_EQ(ParentFolder(folder / "x.jpg"), folder);
#ifdef _WIN32
    EXPECT_FALSE(HasExactNarrowForm(folder));
    // What the narrow form can't spell never turns into a wildcard that
    // reaches another file.
    EXPECT_EQ(NarrowPath(folder).find_first_of("?*"), std::string::npos);
    EXPECT_FALSE(FileExists(PathFromNarrow(NarrowPath(folder / "Savegame.1"))));
    // A listing names it by a name that reaches it again (its short name),
    // when the volume keeps short names.
    for (const DirEntry& e : ListFolder(dir.path()))
        if (e.IsFolder() && e.name.find('\x01') == std::string::npos) {
            EXPECT_TRUE(FileExists(dir.path() / PathFromNarrow(e.name) / "savegame.1")) << e.name;
        }
#else
    EXPECT_TRUE(HasExactNarrowForm(folder));
#endif
    EXPECT_TRUE(DeleteFileForced(folder / "SAVEGAME.1"));
    EXPECT_FALSE(fs::exists(folder / "Savegame.1"));

    // Two such paths differ even where their narrow forms look alike.
    EXPECT_FALSE(SamePathText(dir.path() / fs::path(u8"Ωμέγα"), dir.path() / fs::path(u8"Ψμέγα")));
    EXPECT_TRUE(SamePathText(dir.path() / fs::path(u8"ÜBUNG"), dir.path() / fs::path(u8"übung")));
}

TEST(LongPaths, PastTheClassicLimitTheHelpersStillWork)
{
    TempDir dir;
    fs::path folder = dir.path();
    while (folder.native().size() < 300) {
        folder /= std::string(40, 'd');
        ASSERT_TRUE(CreateFolder(folder)) << DisplayPath(folder).size();
    }
    const fs::path file = folder / "savegame.0";
    ASSERT_TRUE(WriteFileAtomic(file, "long"));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FolderExists(folder));
    EXPECT_EQ(ReadFileBytes(file), std::optional<std::string>("long"));
    EXPECT_TRUE(CopyFileOver(file, folder / "savegame.1"));
    EXPECT_EQ(FileSize(folder / "savegame.1"), std::optional<std::uintmax_t>(4));
    EXPECT_EQ(ListFolder(folder).size(), 2u);
    EXPECT_TRUE(RenameFile(folder / "savegame.1", folder / "savegame.2"));
    // The batch's own helpers reach the same files.
    EXPECT_EQ(CopyFileSafe(file, folder / "savegame.3", false, false), CopyResult::Copied);
    EXPECT_EQ(CopyFileSafe(file, folder / "savegame.3", false, false), CopyResult::TargetExists);
    EXPECT_TRUE(WriteNewFile(folder / "info.txt", "info", false));
    EXPECT_TRUE(FlushCopies({folder / "savegame.3", folder / "info.txt"}));
    EXPECT_EQ(SameFileChecked(folder / "savegame.3", folder / "savegame.3"), std::optional<bool>(true));
    EXPECT_EQ(SameFileChecked(file, folder / "savegame.3"), std::optional<bool>(false));
    EXPECT_EQ(EntryKindOf(folder / "savegame.3"), EntryKind::File);
    EXPECT_TRUE(OverwriteBytes(folder / "savegame.3", 1, "OO"));
    EXPECT_EQ(ReadFileBytes(folder / "savegame.3"), std::optional<std::string>("lOOg"));
    EXPECT_TRUE(RemoveFileEntry(folder / "savegame.3"));
    EXPECT_TRUE(RemoveFileEntry(folder / "info.txt"));
    EXPECT_EQ(EntryKindOf(folder / "savegame.3"), EntryKind::Missing);
    EXPECT_TRUE(DeleteFileForced(folder / "savegame.2"));
    EXPECT_TRUE(DeleteFileForced(file));
    EXPECT_TRUE(ListFolder(folder).empty());
    const fs::path inner = folder / "empty";
    ASSERT_TRUE(CreateFolder(inner));
    EXPECT_TRUE(RemoveEmptyFolder(inner));
    EXPECT_EQ(EntryKindOf(inner), EntryKind::Missing);
}

#ifdef _WIN32
TEST(ShortReads, ALockedRangeIsAFailureNotTheWholeFile)
{
    if (kbtest::UnderWine())
        GTEST_SKIP() << "Wine does not keep another handle from reading a locked range";
    TempDir dir;
    const fs::path file = dir / "savegame.0";
    WriteFile(file, std::string(4096, 's'));
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(LockFile(h, 1024, 0, 1024, 0));
    EXPECT_FALSE(ReadFileBytes(file).has_value());
    EXPECT_EQ(ReadFileBytes(file, 512), std::optional<std::string>(std::string(512, 's')));
    UnlockFile(h, 1024, 0, 1024, 0);
    CloseHandle(h);
    EXPECT_EQ(ReadFileBytes(file)->size(), 4096u);
}
#endif
