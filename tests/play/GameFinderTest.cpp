#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

#include "Fakes.h"
#include "platform/FileHelpers.h"
#include "platform/PlatformServices.h"
#include "play/GameFinder.h"

using namespace kb;

namespace {

struct GameFinder : ::testing::Test {
    kbtest::TempDir dir;
    kbtest::FakeGameLocations system;

    // A game folder with tomb4.exe (spelled as given) and savegames 0 … n-1.
    fs::path Game(const fs::path& folder, int savegames = 0, const std::string& exe = "tomb4.exe")
    {
        fs::create_directories(folder);
        kbtest::WriteFile(folder / exe, "MZ");
        Saves(folder, savegames);
        return folder;
    }
    static void Saves(const fs::path& folder, int savegames)
    {
        fs::create_directories(folder);
        for (int i = 0; i < savegames; ++i)
            kbtest::WriteSavegame(folder / ("savegame." + std::to_string(i)), "Angkor Wat",
                                  static_cast<std::int16_t>(i));
    }
    // Escapes a path for a Steam key-values file.
    static std::string Quoted(const fs::path& path)
    {
        std::string text;
        for (const char c : DisplayPath(path)) {
            if (c == '\\')
                text += '\\';
            text += c;
        }
        return "\"" + text + "\"";
    }

    const GameCandidate* FoundAt(const std::vector<GameCandidate>& found, const fs::path& folder)
    {
        for (const GameCandidate& c : found)
            if (c.GameFolder == folder)
                return &c;
        return nullptr;
    }
};

} // namespace

TEST_F(GameFinder, CdInstallUnderProgramFilesUsesItsVirtualStoreCopyWhenThereIsOne)
{
    const fs::path programs = dir / "Program Files (x86)";
    const fs::path local = dir / "AppData" / "Local";
    system.folders[KnownFolder::ProgramFilesX86] = {programs};
    system.folders[KnownFolder::ProgramFiles] = {dir / "Program Files"};
    system.folders[KnownFolder::LocalAppData] = {local};
    const fs::path redirected = Game(programs / "Core Design" / "Tomb Raider - The Last Revelation", 1);
    const fs::path plain = Game(dir / "Program Files" / "Core Design" / "TRLR", 2);
    // Windows redirected the game's writes: the copy repeats the path below
    // the drive's root.
    const fs::path store = local / "VirtualStore" / redirected.relative_path();
    Saves(store, 3);
    fs::create_directories(programs / "Core Design" / "Not the game"); // no tomb4.exe

    const std::vector<GameCandidate> found = FindGames(system);
    ASSERT_EQ(found.size(), 2u);
    const GameCandidate* cd = FoundAt(found, redirected);
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->SaveFolder, store);
    EXPECT_TRUE(cd->VirtualStore);
    EXPECT_EQ(cd->GameExePath, redirected / "tomb4.exe");
    EXPECT_EQ(cd->SlotFileCount, 3);
    EXPECT_TRUE(cd->Newest.has_value());
    EXPECT_NE(CandidateLine(*cd).find(DisplayPath(store)), std::string::npos);
    EXPECT_NE(CandidateLine(*cd).find("3 savegames"), std::string::npos);

    const GameCandidate* other = FoundAt(found, plain);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->SaveFolder, plain); // no VirtualStore copy
    EXPECT_FALSE(other->VirtualStore);
    EXPECT_EQ(other->SlotFileCount, 2);
}

TEST_F(GameFinder, RegistryEntriesAndSteamLibrariesAreFollowed)
{
    const std::string uninstall = "HKLM\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    const fs::path cd = Game(dir / "D" / "Spiele" / "TR4", 4, "TOMB4.EXE");
    const fs::path gog = Game(dir / "D" / "GOG" / "TR4");
    const fs::path chronicles = Game(dir / "D" / "TR5");
    system.registry[uninstall + "\\{6C8F2E1A}"] = {{"DisplayName", "Tomb Raider IV - The Last Revelation"},
                                                   {"InstallLocation", "\"" + DisplayPath(cd) + "\"  "}};
    system.registry[uninstall + "\\Chronicles"] = {{"DisplayName", "Tomb Raider Chronicles"},
                                                   {"InstallLocation", DisplayPath(chronicles)}};
    system.registry[uninstall + "\\Relative"] = {{"DisplayName", "Tomb Raider 4"}, {"InstallLocation", "TR4"}};
    system.registry["HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1207658"] = {
        {"gameName", "Tomb Raider 4: The Last Revelation"},
        {"path", DisplayPath(gog)}};

    // Steam: its own folder from the registry, a second library named in
    // its list, and there the game under the manifest's folder name.
    const fs::path steam = dir / "Steam";
    const fs::path library = dir / "E" / "SteamLibrary";
    system.registry["HKCU\\Software\\Valve\\Steam"] = {{"SteamPath", DisplayPath(steam)}};
    fs::create_directories(steam / "steamapps");
    kbtest::WriteFile(steam / "steamapps" / "libraryfolders.vdf",
                      "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t" + Quoted(steam) +
                          "\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t" + Quoted(library) +
                          "\n\t\t\"apps\"\n\t\t{\n\t\t\t\"8000\"\t\t\"1\"\n\t\t}\n\t}\n}\n");
    fs::create_directories(library / "steamapps" / "common");
    kbtest::WriteFile(library / "steamapps" / "appmanifest_8000.acf",
                      "\"AppState\"\n{\n\t\"appid\"\t\t\"8000\"\n\t\"installdir\"\t\t\"TR4 Steam\"\n}\n");
    const fs::path fromSteam = Game(library / "steamapps" / "common" / "TR4 Steam", 1);

    const std::vector<GameCandidate> found = FindGames(system);
    ASSERT_EQ(found.size(), 3u);
    ASSERT_NE(FoundAt(found, cd), nullptr);
    EXPECT_EQ(FoundAt(found, cd)->GameExePath, cd / "TOMB4.EXE");
    EXPECT_EQ(FoundAt(found, cd)->SlotFileCount, 4);
    EXPECT_NE(FoundAt(found, gog), nullptr);
    EXPECT_NE(FoundAt(found, fromSteam), nullptr);
    EXPECT_EQ(FoundAt(found, chronicles), nullptr);
}

TEST_F(GameFinder, NamesReadFromSteamFilesNeverLeaveTheirFolder)
{
    // An app manifest whose folder name climbs out of the library.
    const fs::path library = dir / "lib";
    system.folders[KnownFolder::DataHome] = {dir / "data"};
    fs::create_directories(dir / "data" / "Steam" / "steamapps");
    kbtest::WriteFile(dir / "data" / "Steam" / "steamapps" / "libraryfolders.vdf",
                      "\"libraryfolders\" { \"0\" { \"path\" " + Quoted(library) +
                          " } \"1\" { \"path\" \"relative/lib\" } }");
    fs::create_directories(library / "steamapps" / "common");
    Game(dir / "outside");
    for (const std::string dirName : {"../../outside", "..", "a/../../../outside"}) {
        SCOPED_TRACE(dirName);
        kbtest::WriteFile(library / "steamapps" / "appmanifest_8000.acf",
                          "\"AppState\" { \"installdir\" \"" + dirName + "\" }");
        EXPECT_TRUE(FindGames(system).empty());
    }
    EXPECT_EQ(SteamInstallDir("\"AppState\" { \"installdir\" \"..\" }"), std::nullopt);
    EXPECT_EQ(SteamInstallDir("\"AppState\" { \"installdir\" \"TR4\" }"), "TR4");
}

TEST_F(GameFinder, SteamLibraryListInBothLayouts)
{
    const fs::path a = dir / "Steam Library";
    const fs::path b = dir / "games";
    // The older layout: numbered keys hold the folders directly.
    const std::string older =
        "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1698\"\n\t\"ContentStatsID\"\t\t\"-42\"\n\t"
        "\"1\"\t\t" +
        Quoted(a) + "\n\t\"2\"\t\t" + Quoted(b) + "\n}\n";
    EXPECT_EQ(SteamLibraryFolders(older), (std::vector<fs::path>{a, b}));
    const std::string newer = "// written by Steam\n\"libraryfolders\" { \"contentstatsid\" \"1\" \"0\" { \"path\" " +
                              Quoted(a) + " \"label\" \"\" \"apps\" { \"8000\" \"2034\" } } }";
    EXPECT_EQ(SteamLibraryFolders(newer), std::vector<fs::path>{a});
    EXPECT_TRUE(SteamLibraryFolders("").empty());
    EXPECT_TRUE(SteamLibraryFolders("\"libraryfolders\" { \"0\" { \"path\" ").empty());
}

TEST_F(GameFinder, WineAndProtonPrefixesOnLinux)
{
    const fs::path home = dir / "home";
    system.folders[KnownFolder::Home] = {home};
    system.folders[KnownFolder::DataHome] = {home / ".local" / "share"};
    const fs::path wine = Game(home / ".wine" / "drive_c" / "Program Files (x86)" / "Core Design" / "TR4", 2);
    const fs::path lutris = Game(home / "Games" / "tomb-raider-4" / "drive_c" / "GOG Games" / "Tomb Raider 4");
    const fs::path bottles =
        Game(home / ".local" / "share" / "bottles" / "bottles" / "TR" / "drive_c" / "Program Files" / "Tomb Raider IV");
    // Steam for Linux: the game itself under Proton, and a copy installed
    // by hand into the prefix of a non-Steam shortcut.
    const fs::path steam = home / ".local" / "share" / "Steam";
    const fs::path native =
        Game(steam / "steamapps" / "common" / "Tomb Raider (IV) The Last Revelation", 5, "Tomb4.exe");
    const fs::path proton = Game(steam / "steamapps" / "compatdata" / "3012345678" / "pfx" / "drive_c" / "GOG Games" /
                                 "Tomb Raider 4 - The Last Revelation");
    // ~/.steam/steam links to the same Steam: each game once (where the
    // system has links).
    fs::create_directories(home / ".steam");
    std::error_code noLinks;
    fs::create_directory_symlink(steam, home / ".steam" / "steam", noLinks);
    fs::create_directories(home / ".wine" / "drive_c" / "GOG Games" / "Tomb Raider 4"); // empty: not a game

    const std::vector<GameCandidate> found = FindGames(system);
    EXPECT_EQ(found.size(), 5u);
    for (const fs::path& folder : {wine, lutris, bottles, native, proton}) {
        SCOPED_TRACE(folder.string());
        const GameCandidate* c = FoundAt(found, folder);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->SaveFolder, folder);
        EXPECT_FALSE(c->VirtualStore);
    }
    EXPECT_EQ(FoundAt(found, native)->SlotFileCount, 5);
    EXPECT_EQ(FoundAt(found, native)->GameExePath, native / "Tomb4.exe");
}

TEST_F(GameFinder, NothingInstalledFindsNothing)
{
    system.folders[KnownFolder::Home] = {dir / "missing"};
    system.folders[KnownFolder::ProgramFilesX86] = {dir.path()};
    system.registry["HKCU\\Software\\Valve\\Steam"] = {{"SteamPath", DisplayPath(dir / "nowhere")}};
    EXPECT_TRUE(FindGames(system).empty());
}

#ifdef _WIN32
TEST(VirtualStoreFolder, RepeatsAProgramFolderPathBelowTheDrive)
{
    const fs::path local = L"C:\\Users\\Lara\\AppData\\Local";
    const std::vector<fs::path> programs = {L"C:\\Program Files", L"C:\\Program Files (x86)"};
    const struct {
        const wchar_t* folder;
        const wchar_t* store; // nullptr: not redirected
    } cases[] = {
        {L"C:\\Program Files (x86)\\Core Design\\TR4",
         L"C:\\Users\\Lara\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Core Design\\TR4"},
        {L"c:\\program files\\TR4\\", L"C:\\Users\\Lara\\AppData\\Local\\VirtualStore\\program files\\TR4"},
        {L"C:\\Program Files (x86)x\\TR4", nullptr},
        {L"D:\\Games\\TR4", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.folder).string());
        const std::optional<fs::path> store = VirtualStoreFolder(c.folder, programs, local);
        if (c.store == nullptr) {
            EXPECT_EQ(store, std::nullopt);
        } else {
            ASSERT_TRUE(store.has_value());
            EXPECT_EQ(store->lexically_normal().native(), fs::path(c.store).lexically_normal().native());
        }
    }
}

TEST(WindowsGameLocations, ReadsTheRegistryAndTheKnownFolders)
{
    const std::unique_ptr<GameLocationService> system = MakeGameLocationService();
    for (const KnownFolder which : {KnownFolder::ProgramFiles, KnownFolder::LocalAppData, KnownFolder::DriveRoots}) {
        const std::vector<fs::path> folders = system->Folders(which);
        ASSERT_FALSE(folders.empty());
        EXPECT_TRUE(folders.front().is_absolute()) << folders.front().string();
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\KestrelboxTest\\{TR4} J\u00fcrgen", 0, nullptr, 0,
                              KEY_WRITE | KEY_WOW64_64KEY, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::wstring name = L"Tomb Raider IV \u20ac";
    RegSetValueExW(key, L"DisplayName", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                   static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    EXPECT_EQ(system->RegistrySubkeys("HKCU\\Software\\KestrelboxTest"),
              std::vector<std::string>{"{TR4} J\xC3\xBCrgen"});
    EXPECT_EQ(system->RegistryText("HKCU\\Software\\KestrelboxTest\\{TR4} J\xC3\xBCrgen", "DisplayName"),
              "Tomb Raider IV \xE2\x82\xAC");
    EXPECT_EQ(system->RegistryText("HKCU\\Software\\KestrelboxTest\\{TR4} J\xC3\xBCrgen", "Missing"), std::nullopt);
    EXPECT_TRUE(system->RegistrySubkeys("HKCU\\Software\\KestrelboxTest\\Missing").empty());
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KestrelboxTest");
}
#else
TEST(PosixGameLocations, TheHomeAndDataFoldersComeFromTheEnvironment)
{
    kbtest::TempDir dir;
    setenv("HOME", dir.path().c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    const std::unique_ptr<GameLocationService> system = MakeGameLocationService();
    EXPECT_EQ(system->Folders(KnownFolder::Home), std::vector<fs::path>{dir.path()});
    EXPECT_EQ(system->Folders(KnownFolder::DataHome), std::vector<fs::path>{dir / ".local/share"});
    setenv("XDG_DATA_HOME", "relative", 1); // not a folder to trust
    EXPECT_EQ(system->Folders(KnownFolder::DataHome), std::vector<fs::path>{dir / ".local/share"});
    EXPECT_TRUE(system->Folders(KnownFolder::ProgramFiles).empty());
    EXPECT_TRUE(system->RegistrySubkeys("HKLM\\SOFTWARE").empty());
}
#endif
