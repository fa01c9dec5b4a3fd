#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "Fakes.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"

using namespace kb;
using kbtest::TempDir;
using kbtest::WriteFile;

TEST(PathPieces, NameAndParent)
{
    EXPECT_EQ(FileNameFromPath("/games/tr4/tomb4.exe"), "tomb4.exe");
    EXPECT_EQ(FileNameFromPath("tomb4.exe"), "tomb4.exe");
    EXPECT_EQ(FileNameFromPath("/games/tr4/"), "");
    EXPECT_EQ(ParentFolder("/a/b.jpg"), fs::path("/a"));
#ifdef _WIN32
    // The characters before the last separator: a drive's root gives the drive.
    EXPECT_EQ(ParentFolder("/b.jpg"), fs::path());
    EXPECT_EQ(ParentFolder("C:\\b.jpg"), fs::path("C:"));
    EXPECT_EQ(FileNameFromPath("C:tomb4.exe"), "tomb4.exe");
#else
    EXPECT_EQ(ParentFolder("/b.jpg"), fs::path("/"));
#endif
    EXPECT_EQ(ParentFolder("b.jpg"), fs::path());
    EXPECT_EQ(JoinPiece("/arc", "\\info.txt"), fs::path("/arc/info.txt"));
    EXPECT_EQ(Trim("  Slot \t"), "Slot");
}

TEST(WildcardMatch, IgnoresCaseAndHonoursStarAndQuestionMark)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"savegame.*", "SaveGame.12", true},   {"savegame.*", "savegame.", true}, {"note*.txt", "notes.txt", true},
        {"note*.txt", "note3.txt.bak", false}, {"shot?.jpg", "SHOT7.JPG", true},  {"shot?.jpg", "shot17.jpg", false},
        {"savegame.0", "savegame.00", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST(WildcardMatch, StarInTheNameIsMatchedByTheWildcard)
{
    EXPECT_TRUE(WildcardMatch("*", "*a"));
    EXPECT_TRUE(WildcardMatch("savegame.*", "savegame.*1"));
    EXPECT_TRUE(WildcardMatch("a*?", "a*"));
    EXPECT_TRUE(WildcardMatch("*.*", "*.*"));
}

TEST(DirectorySearch, FindsNamesWithoutRegardToCaseAndSpellsThemAsOnDisk)
{
    TempDir dir;
    WriteFile(dir / "SaveGame.3", "x");
    WriteFile(dir / ".hidden.0", "x");
    fs::create_directory(dir / "savegame.4");

    const auto found = DirectorySearch(dir / "savegame.3", true);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "SaveGame.3");
    EXPECT_EQ(ResolvePlainFile(dir / "SAVEGAME.3"), dir / "SaveGame.3");
    EXPECT_TRUE(FileExists(dir / "SAVEGAME.3"));
    // Folders and hidden files are not plain files.
    EXPECT_FALSE(FileExists(dir / "savegame.4"));
    EXPECT_TRUE(DirectorySearch(dir / "SAVEGAME.4", false).has_value());
    EXPECT_FALSE(FileExists(dir / ".hidden.0"));
    EXPECT_TRUE(FolderExists(dir / "SaveGame.4"));
    EXPECT_FALSE(FolderExists(dir / "savegame.3"));
    EXPECT_FALSE(FileExists("   "));
    EXPECT_FALSE(FileExists(dir / "missing" / "savegame.0"));
}

TEST(DeleteFileForced, RemovesReadOnlyFilesAndAcceptsMissingOnes)
{
    TempDir dir;
    WriteFile(dir / "Note1.TXT", "x");
    fs::permissions(dir / "Note1.TXT", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(DeleteFileForced(dir / "note1.txt"));
    EXPECT_FALSE(fs::exists(dir / "Note1.TXT"));
    EXPECT_TRUE(DeleteFileForced(dir / "never-there"));
}

TEST(CopyFileOver, ReplacesTheTargetOnlyWithAWholeCopy)
{
    TempDir dir;
    WriteFile(dir / "src", std::string(100000, 's'));
    WriteFile(dir / "dst" / "SAVEGAME.0", "old");
    fs::permissions(dir / "dst" / "SAVEGAME.0", fs::perms::owner_write, fs::perm_options::remove);
    ASSERT_TRUE(CopyFileOver(dir / "src", dir / "dst" / "savegame.0"));
    // The existing file of the same name (in any case) is the one replaced.
    EXPECT_EQ(kbtest::ReadFile(dir / "dst" / "SAVEGAME.0"), std::string(100000, 's'));
    // One file, still spelled as before (no temporary left, no twin in another case).
    const auto files = kbtest::Snapshot(dir / "dst");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "SAVEGAME.0");

    // A source that can't be read leaves the target as it was.
    WriteFile(dir / "dst" / "keep", "keep");
    EXPECT_FALSE(CopyFileOver(dir / "missing", dir / "dst" / "keep"));
    EXPECT_EQ(kbtest::ReadFile(dir / "dst" / "keep"), "keep");
    EXPECT_FALSE(CopyFileOver(dir / "src", dir / "no-such-folder" / "x"));
}

TEST(CopyFileSafe, WritesNewFilesReplacesOnlyWhenAskedAndLeavesNothingHalfMade)
{
    TempDir dir;
    WriteFile(dir / "src", std::string(70000, 's'));
    WriteFile(dir / "empty", "");
    WriteFile(dir / "dst" / "old", "old");
    WriteFile(dir / "dst" / "kept", "kept");
    WriteFile(dir / "dst" / "hidden", "hidden");
    fs::permissions(dir / "dst" / "old", fs::perms::owner_write, fs::perm_options::remove);
#ifdef _WIN32
    ASSERT_TRUE(SetFileAttributesW((dir / "dst" / "hidden").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
#endif
    const struct {
        const char* source;
        const char* target;
        bool replace;
        bool flush;
        CopyResult result;
    } cases[] = {
        {"src", "new", false, false, CopyResult::Copied},
        {"src", "flushed", false, true, CopyResult::Copied},
        {"empty", "none", false, false, CopyResult::Copied},
        {"src", "old", true, false, CopyResult::Copied}, // read-only, replaced
        {"src", "kept", false, false, CopyResult::TargetExists},
        {"src", "hidden", false, true, CopyResult::TargetExists}, // a hidden or system file is never replaced
        {"missing", "new2", false, false, CopyResult::SourceMissing},
        {"src", "folder", true, false, CopyResult::Failed},
    };
    fs::create_directories(dir / "dst" / "folder");
    for (const auto& c : cases)
        EXPECT_EQ(CopyFileSafe(dir / c.source, dir / "dst" / c.target, c.replace, c.flush), c.result) << c.target;
    EXPECT_NE(CopyFileSafe(dir / "src", dir / "no-such-folder" / "x", false, false), CopyResult::Copied);
    EXPECT_TRUE(FlushCopies({dir / "dst" / "new", dir / "dst" / "old", dir / "dst" / "none"}));
#ifdef _WIN32
    SetFileAttributesW((dir / "dst" / "hidden").c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
    const std::string whole(70000, 's');
    EXPECT_EQ(kbtest::Snapshot(dir / "dst"), (std::map<std::string, std::string>{{"new", whole},
                                                                                 {"flushed", whole},
                                                                                 {"old", whole},
                                                                                 {"none", ""},
                                                                                 {"kept", "kept"},
                                                                                 {"hidden", "hidden"}}));
    EXPECT_FALSE(FlushCopies({dir / "no-such-folder" / "x"}));
}

TEST(SameFileChecked, TellsOneFileFromTwoAndAMissingTargetFromNone)
{
    TempDir dir;
    WriteFile(dir / "a", "same bytes");
    WriteFile(dir / "b", "same bytes");
    EXPECT_EQ(SameFileChecked(dir / "a", dir / "a"), std::optional<bool>(true));
    EXPECT_EQ(SameFileChecked(dir / "a", dir / "." / "a"), std::optional<bool>(true));
    EXPECT_EQ(SameFileChecked(dir / "a", dir / "b"), std::optional<bool>(false));
    EXPECT_EQ(SameFileChecked(dir / "a", dir / "missing"), std::optional<bool>(false));
}

TEST(ListSubfolders, ListsVisibleFoldersByNameAndFailsOnAMissingFolder)
{
    TempDir dir;
    for (const char* f : {"b", "A"})
        fs::create_directories(dir / f);
    fs::create_directories(dir.path() / fs::path(u8"caf\u00e9"));
#ifdef _WIN32
    fs::create_directories(dir / "hidden");
    SetFileAttributesW((dir / "hidden").c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
#else
    fs::create_directories(dir / ".hidden");
#endif
    WriteFile(dir / "file", "x");
    EXPECT_EQ(ListSubfolders(dir.path()), (std::vector<std::string>{"A", "b", "caf\xC3\xA9"}));
    EXPECT_EQ(ListSubfolders(dir / "missing"), std::nullopt);
    EXPECT_EQ(ListSubfolders(dir / "file"), std::nullopt);
}

TEST(WriteFileAtomic, LeavesNoTemporaryAndKeepsOldFileOnFailure)
{
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir / "a.ksb", "new"));
    EXPECT_EQ(kbtest::ReadFile(dir / "a.ksb"), "new");
    EXPECT_EQ(kbtest::Snapshot(dir.path()).size(), 1u);
    EXPECT_FALSE(WriteFileAtomic(dir / "missing" / "a.ksb", "x"));
}

TEST(CodePage, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCodePage(CodePageToUtf8(all)), all);
    EXPECT_EQ(CodePageToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(LowerText("C\xC9SAR"), "c\xE9sar");
}

// Off Windows: there a folder's name may be bytes that are not UTF-8. On
// Windows names arrive wide and texts from the windows are UTF-8 always.
#ifndef _WIN32
TEST(CodePage, BytesThatAreNotUtf8AreKept)
{
    // A folder name in the code page: the byte after a lone lead byte is read
    // on its own, not swallowed into a sequence.
    EXPECT_EQ(Utf8ToCodePage("Caf\xE9/x"), "Caf\xE9/x");
    EXPECT_EQ(Utf8ToCodePage("\xE9/x\xC3"), "\xE9/x\xC3");
    EXPECT_EQ(Utf8ToCodePage("\x80\xC0\x80\xF8"), "\x80\xC0\x80\xF8"); // stray, overlong, never a lead
    EXPECT_EQ(Utf8ToCodePage("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"), "caf\xE9 \x80 ?");
}
#endif

TEST(ListFolderChecked, AMissingFolderIsAnErrorAndAnEmptyOneIsEmpty)
{
    TempDir dir;
    EXPECT_FALSE(ListFolderChecked(dir / "missing").has_value());
    fs::create_directory(dir / "empty");
    const auto empty = ListFolderChecked(dir / "empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
    WriteFile(dir / "file", "x");
    EXPECT_FALSE(ListFolderChecked(dir / "file").has_value());
}

// POSIX only: on Windows a symbolic link needs a privilege that a player's
// account usually lacks.
#ifndef _WIN32
TEST(SymbolicLinks, HelpersActOnTheLinkAndCopyItsContent)
{
    TempDir dir;
    const fs::path outside = dir / "outside.bin";
    WriteFile(outside, "outside content");
    ::chmod(outside.c_str(), 0444);
    fs::create_directory(dir / "game");
    fs::create_symlink(outside, dir / "game" / "savegame.0");
    fs::create_symlink(outside, dir / "game" / "savegame.1");

    // A copy of the link holds the content it points to.
    EXPECT_TRUE(CopyFileOver(dir / "game" / "savegame.0", dir / "copy.0"));
    EXPECT_EQ(kbtest::ReadFile(dir / "copy.0"), "outside content");
    EXPECT_FALSE(fs::is_symlink(dir / "copy.0"));

    // Replacing and deleting the link leave the file it points to alone.
    WriteFile(dir / "new.bin", "new");
    EXPECT_TRUE(CopyFileOver(dir / "new.bin", dir / "game" / "savegame.1"));
    EXPECT_TRUE(DeleteFileForced(dir / "game" / "savegame.0"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "game" / "savegame.0")));
    EXPECT_EQ(kbtest::ReadFile(dir / "game" / "savegame.1"), "new");
    struct stat st { };
    ASSERT_EQ(::stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(kbtest::ReadFile(outside), "outside content");
}
#endif

TEST(RenameNoReplace, NeverReplacesAnExistingFile)
{
    TempDir dir;
    WriteFile(dir / "a", "a");
    WriteFile(dir / "b", "b");
    EXPECT_FALSE(RenameNoReplace(dir / "a", dir / "b"));
    EXPECT_EQ(kbtest::ReadFile(dir / "b"), "b");
    EXPECT_TRUE(RenameNoReplace(dir / "a", dir / "c"));
    EXPECT_EQ(kbtest::ReadFile(dir / "c"), "a");
    EXPECT_FALSE(fs::exists(dir / "a"));
}
