// The program's state: one object that holds the records and flags, and the
// services through which the logic reaches a person and the system. Every
// routine takes it by reference.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Records.h"
#include "base/Dialogs.h"
#include "base/Views.h"
#include "platform/Services.h"

namespace kb {

namespace fs = std::filesystem;

// Services that do nothing; a context starts with these until real or
// scripted ones are set.
class NullServices final : public MessageBoxService,
                           public FileDialogService,
                           public SoundService,
                           public ClipboardService,
                           public ShellService,
                           public TopWindowService,
                           public ProgressService,
                           public VolumeService,
                           public TrashService,
                           public GameLocationService,
                           public MainView,
                           public DialogService {
public:
    Answer Show(const std::string&, Buttons buttons, Icon) override
    {
        return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok);
    }
    std::optional<fs::path> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<fs::path> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
    void PlayWave(const fs::path&) override { }
    bool HasPicture() override { return false; }
    void Clear() override { }
    bool SaveAsJpeg(const fs::path&) override { return false; }
    bool OpenDocument(const fs::path&, const std::string&, bool, const fs::path&) override { return false; }
    std::vector<TopWindowEntry> Enumerate() override { return {}; }
    bool Activate(WindowHandle) override { return false; }
    void SendEnter() override { }
    void Begin(const std::string&, int) override { }
    bool Step(int) override { return true; }
    void End() override { }
    std::vector<Volume> Volumes() override { return {}; }
    bool IsReady(const fs::path&) override { return false; }
    bool MoveToTrash(const fs::path&) override { return false; }
    std::vector<fs::path> Folders(KnownFolder) override { return {}; }
    std::vector<std::string> RegistrySubkeys(const std::string&) override { return {}; }
    std::optional<std::string> RegistryText(const std::string&, const std::string&) override { return std::nullopt; }
    void ClearList() override { }
    void SetListLines(const std::vector<std::string>&) override { }
    void ReplaceListLine(int, const std::string&) override { }
    std::vector<int> SelectedLines() override { return {}; }
    void SetLineSelected(int, bool) override { }
    void ClearSelection() override { }
    void SetPathText(const std::string&) override { }
    void SetNoteText(const std::string&) override { }
    void SetPicture(const fs::path&) override { }
    void SetFolderTotal(const std::string&) override { }
    void SetSavegameTotal(const std::string&) override { }
    void SetFoundText(const std::string&) override { }
};

struct Services {
    MessageBoxService* messages;
    FileDialogService* fileDialogs;
    SoundService* sound;
    ClipboardService* clipboard;
    ShellService* shell;
    TopWindowService* topWindows;
    MainView* mainView;
    DialogService* dialogs;
    ProgressService* progress;
    VolumeService* volumes;
    TrashService* trash;
    GameLocationService* gameLocations;
};

struct Context {
    Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Savegame table and its companions.
    SavegameRows SavegameTable; // kTableCapacity rows
    std::int16_t RowCount = 0;
    std::int16_t FolderCount = 0;
    std::vector<std::int16_t> SelectedRows; // kTableCapacity entries
    std::int16_t SelectedCount = 0;
    // The folders of the last scan: rows with FolderIndex k (k ≥ 1) lie in
    // ArchiveFolders[k - 1], rows with FolderIndex 0 in SlotFolder.
    std::vector<fs::path> ArchiveFolders;

    // Archive.
    ArchiveProperties Archive;
    bool ArchiveChanged = false;
    fs::path SlotFolder;

    // Program-wide settings and start-up state.
    Preferences Prefs;
    fs::path ProgramFolder;
    fs::path PreferencesFilePath;
    fs::path DefaultShotPath;
    fs::path CurrentShotPath;
    fs::path TempFolder;
    std::array<std::string, 8> SoundFiles{};
    std::string CommandLine; // the one optional argument, as given
    bool ViewerOpen = false;
    bool CaptureOpen = false;
    bool PendingShotLink = false;

    // Play and import.
    bool SlotsParked = false;
    std::vector<std::int16_t> PlayedRows; // kTableCapacity entries
    std::int16_t PlayedCount = 0;
    std::int16_t HighestCopiedSlot = 0;
    // What the last play put into the game folder's slots; a slot file that
    // differs from these was written since, by the game.
    std::vector<PlayedSlotFile> PlayedSlotFiles;
    // The game folder whose own savegames are parked: they go back there
    // even when another archive or game folder was chosen meanwhile.
    fs::path ParkedGameFolder;
    // Parked files that were symbolic links in that folder: name → the
    // link's own text, so that they go back as the same links.
    std::map<std::string, fs::path> ParkedLinks;

    // Game launch.
    bool CaptureArmed = false;
    // The game window watched for its closing (play/GameWatch.h); 0 while a
    // started game's window has not appeared yet.
    bool GameWatched = false;
    WindowHandle WatchedGameWindow = 0;
    bool GameClosedRunning = false;
    std::vector<TopWindowEntry> TopWindowList;
    std::int32_t TopWindowCount = 0;

    // Folder chooser.
    std::int16_t GetDirMode = 0;
    fs::path ChosenFolder;

    // Find.
    std::vector<std::int16_t> FoundList;
    std::int16_t FoundCount = 0;
    std::int16_t FoundPosition = 0;

    // Set by a scan that met more savegames or folders than the table holds.
    bool TableOverflow = false;
    // The game folder last found holding no savegame the game loads: the
    // scan warns of it once, not at every scan.
    fs::path ForeignFolderWarned;
    // Threads that read the archive's folders in a scan and copy a large
    // selection of savegames; 0: one per core, as the scan decides.
    int WorkerThreads = 0;

    NullServices nullServices;
    Services services;

    MessageBoxService& Messages() { return *services.messages; }
    FileDialogService& FileDialogs() { return *services.fileDialogs; }
    SoundService& Sound() { return *services.sound; }
    ClipboardService& Clipboard() { return *services.clipboard; }
    ShellService& Shell() { return *services.shell; }
    TopWindowService& TopWindows() { return *services.topWindows; }
    MainView& View() { return *services.mainView; }
    DialogService& Dialogs() { return *services.dialogs; }
    ProgressService& Progress() { return *services.progress; }
    VolumeService& Volumes() { return *services.volumes; }
    TrashService& Trash() { return *services.trash; }
    GameLocationService& GameLocations() { return *services.gameLocations; }
};

// The folder of a row, and the full paths of its savegame, note and
// screen-shot files.
const fs::path& RowFolder(const Context& ctx, const SavegameEntry& row);
fs::path SavegamePath(const Context& ctx, const SavegameEntry& row);
fs::path NotePath(const Context& ctx, const SavegameEntry& row);
fs::path ShotPath(const Context& ctx, const SavegameEntry& row);

// Plays sound effect n (0 to 7) when sound effects are on.
void PlaySoundEffect(Context& ctx, int n);

// Shows a message (UTF-8 text) and returns the answer.
Answer ShowMessage(Context& ctx, const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None);

// Refuses what the user asked for: sound effect 4, then the message (UTF-8
// text) with an OK button.
void Refuse(Context& ctx, const std::string& text, Icon icon = Icon::Critical);

// Tells the user that folder can't be listed, so the command stopped.
void ReportUnreadableFolder(Context& ctx, const fs::path& folder);

// True when every character of a typed text (UTF-8) has an exact form in the
// system's code page. Otherwise tells the user which characters can't be
// stored and returns false; the caller then writes nothing.
bool StorableInCodePage(Context& ctx, const std::string& typed);

} // namespace kb
