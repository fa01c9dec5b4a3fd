#include "play/GameFinder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/FileHelpers.h"
#include "platform/LocalTime.h"
#include "platform/Services.h"
#include "store/SlotFiles.h"

namespace kb {

namespace {

constexpr const char* kGameProgram = "tomb4.exe";
// Steam's files are small; anything larger is not one.
constexpr std::size_t kMaxSteamFileBytes = 1u << 20;
// Highest slot number counted; the game itself uses far fewer.
constexpr int kMaxCountedSlot = 32767;

using Components = std::vector<const char*>;

// Where a Windows install of the game lies, below one of the folders that a
// Windows system (or a Wine prefix, which imitates one) names. "*" and "?"
// match within one folder name, without regard to case.
struct Place {
    KnownFolder root;
    Components path;
};
const Place kWindowsPlaces[] = {
    {KnownFolder::ProgramFilesX86, {"Core Design", "*"}},
    {KnownFolder::ProgramFiles, {"Core Design", "*"}},
    {KnownFolder::ProgramFilesX86, {"Eidos Interactive", "*"}},
    {KnownFolder::ProgramFiles, {"Eidos Interactive", "*"}},
    {KnownFolder::ProgramFilesX86, {"Tomb Raider*"}},
    {KnownFolder::ProgramFiles, {"Tomb Raider*"}},
    {KnownFolder::ProgramFilesX86, {"GOG Galaxy", "Games", "Tomb Raider*"}},
    {KnownFolder::ProgramFilesX86, {"GOG.com", "Tomb Raider*"}},
    {KnownFolder::DriveRoots, {"GOG Games", "Tomb Raider*"}},
    {KnownFolder::DriveRoots, {"Games", "Tomb Raider*"}},
    {KnownFolder::DriveRoots, {"Tomb Raider*"}},
    {KnownFolder::DriveRoots, {"Core Design", "*"}},
};

// Folders holding Wine prefixes, or a prefix itself (a folder with drive_c).
const Place kPrefixPlaces[] = {
    {KnownFolder::Home, {".wine"}},
    {KnownFolder::DataHome, {"wineprefixes", "*"}},
    {KnownFolder::Home, {".PlayOnLinux", "wineprefix", "*"}},
    {KnownFolder::DataHome, {"bottles", "bottles", "*"}},
    {KnownFolder::Home, {".var", "app", "com.usebottles.bottles", "data", "bottles", "bottles", "*"}},
    {KnownFolder::Home, {"Games", "*"}}, // Lutris
    {KnownFolder::Home, {"Games", "Heroic", "Prefixes", "*"}},
    {KnownFolder::Home, {"Games", "Heroic", "Prefixes", "default", "*"}},
};

// Steam's own folder.
const Place kSteamPlaces[] = {
    {KnownFolder::ProgramFilesX86, {"Steam"}},
    {KnownFolder::ProgramFiles, {"Steam"}},
    // Its usual home first: ~/.steam/steam and ~/.steam/root mostly link there.
    {KnownFolder::DataHome, {"Steam"}},
    {KnownFolder::Home, {".steam", "steam"}},
    {KnownFolder::Home, {".steam", "root"}},
    {KnownFolder::Home, {".var", "app", "com.valvesoftware.Steam", ".local", "share", "Steam"}},
    {KnownFolder::Home, {"snap", "steam", "common", ".local", "share", "Steam"}},
};

struct RegistryPlace {
    const char* key;
    const char* pathValue;
};
const char* const kUninstallKeys[] = {
    "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
    "HKLM\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
};
const char* const kGogKeys[] = {
    "HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games",
    "HKLM\\SOFTWARE\\GOG.com\\Games",
};
const RegistryPlace kSteamKeys[] = {
    {"HKCU\\Software\\Valve\\Steam", "SteamPath"},
    {"HKLM\\SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath"},
    {"HKLM\\SOFTWARE\\Valve\\Steam", "InstallPath"},
};

// An installed program's name that is this game: "Tomb Raider" and one of
// the ways its fourth part is named.
bool NamesTheGame(const std::string& name)
{
    const std::string n = LowerCase(name);
    if (n.find("tomb raider") == std::string::npos)
        return false;
    for (const char* part : {"last revelation", " iv", "(iv)", " 4"})
        if (n.find(part) != std::string::npos)
            return true;
    return false;
}

// A folder's subfolders whose names match pattern.
std::vector<fs::path> MatchingFolders(const fs::path& folder, const std::string& pattern)
{
    std::vector<fs::path> found;
    for (const DirEntry& e : ListFolder(folder))
        if (e.IsFolder() && WildcardMatch(pattern, e.name))
            found.push_back(folder / PathFromNarrow(e.name));
    return found;
}

// The folders below root that a path of name patterns reaches, each name
// matched within its folder's listing (so letter case never matters).
std::vector<fs::path> Resolve(const fs::path& root, const Components& path)
{
    std::vector<fs::path> reached{root};
    for (const char* pattern : path) {
        std::vector<fs::path> next;
        for (const fs::path& folder : reached)
            for (fs::path& sub : MatchingFolders(folder, pattern))
                next.push_back(std::move(sub));
        reached = std::move(next);
        if (reached.empty())
            break;
    }
    return reached;
}

std::optional<fs::path> PlainFileIn(const fs::path& folder, const std::string& name)
{
    for (const DirEntry& e : ListFolder(folder))
        if (e.IsPlainFile() && SameName(e.name, name))
            return folder / PathFromNarrow(e.name);
    return std::nullopt;
}

// A path text read from outside: surrounding blanks and quotes go; only an
// absolute path counts.
std::optional<fs::path> AbsoluteFrom(std::string text)
{
    text = Trim(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = Trim(text.substr(1, text.size() - 2));
    if (text.empty())
        return std::nullopt;
    fs::path path = PathFromUtf8(text);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}

// One plain folder name: no separator, not "." or "..", not empty.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; });
}

// The quoted and bare tokens of a Valve key-values text, with braces as
// tokens of their own.
std::vector<std::string> KeyValueTokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (c == '"') {
            std::string token;
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    const char e = text[i + 1];
                    token += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    i += 2;
                } else {
                    token += text[i++];
                }
            }
            ++i; // the closing quote
            tokens.push_back(std::move(token));
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else {
            std::string token;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n' &&
                   text[i] != '{' && text[i] != '}' && text[i] != '"')
                token += text[i++];
            tokens.push_back(std::move(token));
        }
    }
    return tokens;
}

struct KeyValue {
    int depth;
    std::string key, value;
};

// Every key with a text value, with how deep it stands.
std::vector<KeyValue> KeyValues(const std::string& text)
{
    std::vector<KeyValue> pairs;
    const std::vector<std::string> tokens = KeyValueTokens(text);
    int depth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "{") {
            ++depth;
        } else if (tokens[i] == "}") {
            depth = std::max(0, depth - 1);
        } else if (i + 1 < tokens.size() && tokens[i + 1] == "{") {
            // A block's name: the block follows.
        } else if (i + 1 < tokens.size()) {
            pairs.push_back({depth, tokens[i], tokens[i + 1]});
            ++i;
        }
    }
    return pairs;
}

std::optional<std::string> ReadSmallText(const fs::path& file)
{
    std::optional<std::string> text = ReadFileBytes(file, kMaxSteamFileBytes + 1);
    if (!text || text->size() > kMaxSteamFileBytes)
        return std::nullopt;
    return text;
}

class Finder {
public:
    explicit Finder(GameLocationService& system)
        : system_(system)
    {
    }

    std::vector<GameCandidate> Run()
    {
        FromRegistry();
        const std::vector<fs::path> programFolders = ProgramFolders();
        const std::vector<fs::path> localAppData = system_.Folders(KnownFolder::LocalAppData);
        const fs::path appData = localAppData.empty() ? fs::path() : localAppData.front();
        for (const Place& place : kWindowsPlaces)
            for (const fs::path& root : system_.Folders(place.root))
                for (const fs::path& folder : Resolve(root, place.path))
                    Consider(folder, programFolders, appData);
        const std::vector<fs::path> libraries = SteamLibraries();
        for (const fs::path& library : libraries)
            FromSteamLibrary(library);
        for (const fs::path& prefix : Prefixes(libraries))
            FromPrefix(prefix);
        return std::move(found_);
    }

private:
    GameLocationService& system_;
    std::vector<GameCandidate> found_;
    std::vector<fs::path> steamRoots_;

    std::vector<fs::path> ProgramFolders()
    {
        std::vector<fs::path> folders = system_.Folders(KnownFolder::ProgramFiles);
        for (fs::path& f : system_.Folders(KnownFolder::ProgramFilesX86))
            folders.push_back(std::move(f));
        return folders;
    }

    void FromRegistry()
    {
        for (const char* key : kUninstallKeys) {
            for (const std::string& sub : system_.RegistrySubkeys(key)) {
                const std::string entry = std::string(key) + "\\" + sub;
                const std::optional<std::string> name = system_.RegistryText(entry, "DisplayName");
                const bool steamEntry = SameName(sub, std::string("Steam App ") + kSteamAppId);
                if (!steamEntry && !(name && NamesTheGame(*name)))
                    continue;
                if (const std::optional<std::string> location = system_.RegistryText(entry, "InstallLocation"))
                    ConsiderText(*location);
            }
        }
        for (const char* key : kGogKeys) {
            for (const std::string& sub : system_.RegistrySubkeys(key)) {
                const std::string entry = std::string(key) + "\\" + sub;
                const std::optional<std::string> name = system_.RegistryText(entry, "gameName");
                if (!name || !NamesTheGame(*name))
                    continue;
                if (const std::optional<std::string> location = system_.RegistryText(entry, "path"))
                    ConsiderText(*location);
            }
        }
        for (const RegistryPlace& place : kSteamKeys)
            if (const std::optional<std::string> text = system_.RegistryText(place.key, place.pathValue))
                if (const std::optional<fs::path> root = AbsoluteFrom(*text))
                    steamRoots_.push_back(*root);
    }

    void ConsiderText(const std::string& text)
    {
        if (const std::optional<fs::path> folder = AbsoluteFrom(text))
            Consider(*folder, ProgramFolders(), FirstOf(KnownFolder::LocalAppData));
    }

    fs::path FirstOf(KnownFolder which)
    {
        const std::vector<fs::path> folders = system_.Folders(which);
        return folders.empty() ? fs::path() : folders.front();
    }

    std::vector<fs::path> SteamLibraries()
    {
        std::vector<fs::path> roots = steamRoots_;
        for (const Place& place : kSteamPlaces)
            for (const fs::path& base : system_.Folders(place.root))
                for (fs::path& root : Resolve(base, place.path))
                    roots.push_back(std::move(root));
        std::vector<fs::path> libraries;
        for (const fs::path& root : roots) {
            AddOnce(libraries, root);
            for (const Components& file :
                 {Components{"steamapps", "libraryfolders.vdf"}, Components{"config", "libraryfolders.vdf"}}) {
                const std::vector<fs::path> folder = Resolve(root, {file[0]});
                if (folder.empty())
                    continue;
                const std::optional<fs::path> vdf = PlainFileIn(folder.front(), file[1]);
                const std::optional<std::string> text = vdf ? ReadSmallText(*vdf) : std::nullopt;
                if (text)
                    for (const fs::path& library : SteamLibraryFolders(*text))
                        AddOnce(libraries, library);
            }
        }
        return libraries;
    }

    void FromSteamLibrary(const fs::path& library)
    {
        const std::vector<fs::path> steamapps = Resolve(library, {"steamapps"});
        if (steamapps.empty())
            return;
        std::vector<std::string> names{kSteamInstallDir};
        const std::optional<fs::path> manifest =
            PlainFileIn(steamapps.front(), std::string("appmanifest_") + kSteamAppId + ".acf");
        if (const std::optional<std::string> text = manifest ? ReadSmallText(*manifest) : std::nullopt)
            if (const std::optional<std::string> dir = SteamInstallDir(*text))
                names.insert(names.begin(), *dir);
        const std::vector<fs::path> common = Resolve(steamapps.front(), {"common"});
        if (common.empty())
            return;
        for (const std::string& name : names)
            for (const fs::path& folder : MatchingFolders(common.front(), name))
                if (SameName(NarrowPath(folder.filename()), name))
                    Consider(folder, {}, {});
    }

    // Wine prefixes in the places launchers keep them, and Proton's, one per
    // game, in every Steam library.
    std::vector<fs::path> Prefixes(const std::vector<fs::path>& libraries)
    {
        std::vector<fs::path> prefixes;
        for (const Place& place : kPrefixPlaces)
            for (const fs::path& base : system_.Folders(place.root))
                for (fs::path& prefix : Resolve(base, place.path))
                    AddOnce(prefixes, prefix);
        for (const fs::path& library : libraries)
            for (fs::path& prefix : Resolve(library, {"steamapps", "compatdata", "*", "pfx"}))
                AddOnce(prefixes, prefix);
        return prefixes;
    }

    // A prefix's drive_c stands for the whole Windows system: its program
    // folders and its one drive. Wine keeps no VirtualStore.
    void FromPrefix(const fs::path& prefix)
    {
        for (const fs::path& drive : Resolve(prefix, {"drive_c"})) {
            for (const Place& place : kWindowsPlaces) {
                const char* top = place.root == KnownFolder::ProgramFiles      ? "Program Files"
                                  : place.root == KnownFolder::ProgramFilesX86 ? "Program Files (x86)"
                                                                               : nullptr;
                Components path = place.path;
                if (top != nullptr)
                    path.insert(path.begin(), top);
                else if (place.root != KnownFolder::DriveRoots)
                    continue;
                for (const fs::path& folder : Resolve(drive, path))
                    Consider(folder, {}, {});
            }
            // Steam for Windows installed inside the prefix.
            for (const fs::path& steam : Resolve(drive, {"Program Files (x86)", "Steam"}))
                FromSteamLibrary(steam);
        }
    }

    static void AddOnce(std::vector<fs::path>& list, const fs::path& folder)
    {
        for (const fs::path& f : list)
            if (SameFolder(f, folder))
                return;
        list.push_back(folder);
    }

    static bool SameFolder(const fs::path& a, const fs::path& b)
    {
        if (SamePathText(a.lexically_normal(), b.lexically_normal()))
            return true;
        std::error_code ec;
        return fs::equivalent(a, b, ec) && !ec;
    }

    void Consider(const fs::path& folder, const std::vector<fs::path>& programFolders, const fs::path& localAppData)
    {
        const std::optional<fs::path> exe = PlainFileIn(folder, kGameProgram);
        if (!exe)
            return;
        for (const GameCandidate& c : found_)
            if (SameFolder(c.GameFolder, folder))
                return;
        GameCandidate candidate;
        candidate.GameFolder = folder;
        candidate.GameExePath = *exe;
        candidate.SaveFolder = folder;
        if (const std::optional<fs::path> store = VirtualStoreFolder(folder, programFolders, localAppData))
            if (FolderExists(*store)) {
                candidate.SaveFolder = *store;
                candidate.VirtualStore = true;
            }
        CountSlotFiles(candidate);
        found_.push_back(std::move(candidate));
    }

    static void CountSlotFiles(GameCandidate& candidate)
    {
        for (const auto& [slot, files] : ListSlotFiles(candidate.SaveFolder, kMaxCountedSlot)) {
            if (files.savegame.empty())
                continue;
            ++candidate.SlotFileCount;
            const std::optional<fs::file_time_type> time =
                ModifiedTime(candidate.SaveFolder / PathFromNarrow(files.savegame));
            if (time && (!candidate.Newest || *time > *candidate.Newest))
                candidate.Newest = time;
        }
    }
};

} // namespace

std::vector<GameCandidate> FindGames(GameLocationService& system) { return Finder(system).Run(); }

std::vector<fs::path> SteamLibraryFolders(const std::string& vdfText)
{
    std::vector<fs::path> folders;
    for (const KeyValue& kv : KeyValues(vdfText)) {
        // New layout: "path" inside each numbered block; old layout: the
        // numbered keys themselves hold the folders.
        const bool numbered =
            !kv.key.empty() && std::all_of(kv.key.begin(), kv.key.end(), [](char c) { return c >= '0' && c <= '9'; });
        if ((kv.depth == 2 && SameName(kv.key, "path")) || (kv.depth == 1 && numbered))
            if (std::optional<fs::path> folder = AbsoluteFrom(kv.value))
                folders.push_back(std::move(*folder));
    }
    return folders;
}

std::optional<std::string> SteamInstallDir(const std::string& acfText)
{
    for (const KeyValue& kv : KeyValues(acfText))
        if (kv.depth == 1 && SameName(kv.key, "installdir"))
            return IsPlainName(kv.value) ? std::optional<std::string>(kv.value) : std::nullopt;
    return std::nullopt;
}

std::optional<fs::path> VirtualStoreFolder(const fs::path& folder, const std::vector<fs::path>& programFolders,
                                           const fs::path& localAppData)
{
    if (localAppData.empty())
        return std::nullopt;
    const fs::path normal = folder.lexically_normal();
    for (const fs::path& programs : programFolders) {
        if (programs.empty())
            continue;
        // Component by component, without regard to case.
        auto f = normal.begin();
        bool inside = true;
        for (const fs::path& part : programs.lexically_normal()) {
            if (part.empty())
                continue;
            if (f == normal.end() || !SamePathText(*f, part)) {
                inside = false;
                break;
            }
            ++f;
        }
        if (!inside)
            continue;
        // The VirtualStore repeats the path below the drive's root.
        fs::path store = localAppData / "VirtualStore";
        for (auto p = normal.begin(); p != normal.end(); ++p)
            if (!p->empty() && *p != normal.root_name() && *p != normal.root_directory())
                store /= *p;
        return store;
    }
    return std::nullopt;
}

std::string CandidateLine(const GameCandidate& candidate)
{
    // What tells installs apart first; the path, which may be long, last.
    std::string line;
    if (candidate.SlotFileCount == 0 || !candidate.Newest) {
        line = GetResString(kStrFinderNoSavegames);
    } else {
        const auto system = std::chrono::file_clock::to_sys(*candidate.Newest);
        const std::time_t when = std::chrono::system_clock::to_time_t(system);
        const std::tm local = LocalTime(when);
        char date[32] = "";
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
        line = Res(kStrFinderSavegames, std::to_string(candidate.SlotFileCount), date);
    }
    line += DisplayPath(candidate.SaveFolder);
    if (candidate.VirtualStore)
        line += Res(kStrFinderSavedByWindows, DisplayPath(candidate.GameFolder));
    return line;
}

void ImpostaValori(Context& ctx, GiocoForm& form, std::vector<GameCandidate> candidates, bool otherFolder)
{
    form.Candidates = std::move(candidates);
    form.Title = GetResString(kStrFinderTitle);
    form.Label1 = GetResString(form.Candidates.empty() ? kStrFinderNoneFound : kStrFinderChoose);
    form.List_Giochi.clear();
    for (const GameCandidate& c : form.Candidates)
        form.List_Giochi.push_back(CandidateLine(c));
    // The one with the newest savegames first in the player's eye: chosen.
    form.List_Giochi_ListIndex = -1;
    for (std::size_t i = 0; i < form.Candidates.size(); ++i) {
        const GameCandidate& c = form.Candidates[i];
        if (form.List_Giochi_ListIndex < 0 ||
            (c.Newest && (!form.Candidates[static_cast<std::size_t>(form.List_Giochi_ListIndex)].Newest ||
                          *c.Newest > *form.Candidates[static_cast<std::size_t>(form.List_Giochi_ListIndex)].Newest)))
            form.List_Giochi_ListIndex = static_cast<int>(i);
    }
    form.Pul_Ok_Enabled = form.List_Giochi_ListIndex >= 0;
    form.Pul_Sfoglia_Visible = otherFolder;
    form.Chosen = -1;
    form.OtherFolder = false;
    form.Closed = false;
    PlaySoundEffect(ctx, 6);
}

void List_Giochi_Click(Context&, GiocoForm& form)
{
    const int count = static_cast<int>(form.Candidates.size());
    if (form.List_Giochi_ListIndex < -1 || form.List_Giochi_ListIndex >= count)
        form.List_Giochi_ListIndex = -1;
    form.Pul_Ok_Enabled = form.List_Giochi_ListIndex >= 0;
}

void Pul_Ok_Click(Context& ctx, GiocoForm& form)
{
    List_Giochi_Click(ctx, form);
    if (form.List_Giochi_ListIndex < 0)
        return;
    form.Chosen = form.List_Giochi_ListIndex;
    form.Closed = true;
}

void Pul_Sfoglia_Click(Context&, GiocoForm& form)
{
    form.Chosen = -1;
    form.OtherFolder = true;
    form.Closed = true;
}

void Pul_Annulla_Click(Context&, GiocoForm& form)
{
    form.Chosen = -1;
    form.OtherFolder = false;
    form.Closed = true;
}

} // namespace kb
