// Finds the game's installations on this computer: CD installs under the
// program folders, store installs (Steam libraries, GOG), and on Linux the
// Windows installs inside Wine and Proton prefixes. Where to look is one
// table of places; the system answers only what it alone knows (its folders,
// its registry) through GameLocationService.
//
// A folder counts when it holds tomb4.exe. Windows redirects what a program
// writes under the program folders into the user's VirtualStore; when that
// copy of the folder exists, it is the one that holds the savegames.
//
// Nothing read from outside (a registry text, a Steam library file, a
// folder's name) is more than a place to look at: each names a whole folder
// that must be absolute and is only listed, and no name read from a file
// adds more than one plain component to a path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Dialogs.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;
class GameLocationService;

// Steam's application id of the game and the folder its installs use.
inline constexpr const char* kSteamAppId = "8000";
inline constexpr const char* kSteamInstallDir = "Tomb Raider (IV) The Last Revelation";

struct GameCandidate {
    fs::path GameFolder; // the folder that holds tomb4.exe
    fs::path GameExePath; // tomb4.exe, spelled as on disk
    fs::path SaveFolder; // where its savegames really are
    bool VirtualStore = false; // SaveFolder is the VirtualStore copy
    int SlotFileCount = 0; // savegame.N files in SaveFolder
    std::optional<fs::file_time_type> Newest; // the newest of them
    std::string Where; // how it was found, UTF-8 ("Steam library", …)
};

// Every installation found, each folder once, in the order of the table
// (registry entries first on Windows).
std::vector<GameCandidate> FindGames(GameLocationService& system);

// The library folders that a Steam libraryfolders.vdf names (old and new
// layouts); only absolute paths.
std::vector<fs::path> SteamLibraryFolders(const std::string& vdfText);
// The "installdir" of an app manifest, when it is one plain folder name.
std::optional<std::string> SteamInstallDir(const std::string& acfText);

// The VirtualStore folder for a folder under one of the program folders,
// or nothing for a folder outside them.
std::optional<fs::path> VirtualStoreFolder(const fs::path& folder, const std::vector<fs::path>& programFolders,
                                           const fs::path& localAppData);

// The finder window (Dialog_Gioco) as a form: the candidates as list lines,
// the chosen one, and the player's answer.
struct GiocoForm : FormBase {
    std::vector<GameCandidate> Candidates;
    std::string Label1; // what was found, or that nothing was
    std::vector<std::string> List_Giochi; // one line per candidate, UTF-8
    int List_Giochi_ListIndex = -1;
    bool Pul_Ok_Enabled = false;
    bool Pul_Sfoglia_Visible = false; // "Other folder ...": only where a chooser follows
    // After it closed: the candidate chosen with Ok, or -1; OtherFolder
    // when the player asked for the folder chooser instead.
    int Chosen = -1;
    bool OtherFolder = false;
};

// otherFolder: the window offers the folder chooser as a way out.
void ImpostaValori(Context& ctx, GiocoForm& form, std::vector<GameCandidate> candidates, bool otherFolder);
void List_Giochi_Click(Context& ctx, GiocoForm& form);
void Pul_Ok_Click(Context& ctx, GiocoForm& form);
void Pul_Sfoglia_Click(Context& ctx, GiocoForm& form);
void Pul_Annulla_Click(Context& ctx, GiocoForm& form);

// The list line of a candidate: its save folder, how many savegames it
// holds and the date of the newest.
std::string CandidateLine(const GameCandidate& candidate);

} // namespace kb
