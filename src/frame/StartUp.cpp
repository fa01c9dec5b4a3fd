#include "frame/StartUp.h"

#include <chrono>
#include <ctime>
#include <set>
#include <system_error>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "store/ArchiveFile.h"
#include "platform/FileHelpers.h"
#include "play/Import.h"
#include "play/ParkedState.h"
#include "play/Play.h"
#include "store/FixedText.h"
#include "store/Scan.h"
#include "store/SlotFiles.h"

namespace kb {

std::string PreferencesToBytes(const Preferences& prefs)
{
    std::string out;
    out.reserve(kPreferencesFileSize);
    PutText(out, NarrowPath(prefs.ArchiveFilePath));
    PutInt16(out, prefs.Reserved);
    PutText(out, NarrowPath(prefs.ShotFolder));
    PutInt16(out, prefs.FindInNotes);
    PutInt16(out, prefs.FindInLevelName);
    PutInt16(out, prefs.AllSubfolders);
    PutInt16(out, prefs.SoundEnabled);
    PutInt16(out, prefs.CaptureEnabled);
    // With the added settings at their defaults the file keeps the original
    // record's size, byte for byte what a version without them writes.
    if (prefs.DeleteToTrash == kFlagOff && prefs.ImportAtGameExit == kFlagOff &&
        prefs.ImportAtGameExitUnasked == kFlagOff && prefs.Tail.empty())
        return out;
    PutInt16(out, prefs.DeleteToTrash);
    PutInt16(out, prefs.ImportAtGameExit);
    PutInt16(out, prefs.ImportAtGameExitUnasked);
    out += prefs.Tail;
    return out;
}

std::optional<Preferences> PreferencesFromBytes(const std::string& bytes)
{
    if (bytes.size() < kPreferencesFileSize)
        return std::nullopt;
    FieldReader in{bytes};
    Preferences prefs;
    prefs.ArchiveFilePath = PathFromNarrow(Trim(in.Text()));
    prefs.Reserved = in.Int16();
    prefs.ShotFolder = PathFromNarrow(Trim(in.Text()));
    prefs.FindInNotes = in.Int16();
    prefs.FindInLevelName = in.Int16();
    prefs.AllSubfolders = in.Int16();
    prefs.SoundEnabled = in.Int16();
    prefs.CaptureEnabled = in.Int16();
    // Fields added after the original record; an older file ends before them.
    for (std::int16_t Preferences::*field :
         {&Preferences::DeleteToTrash, &Preferences::ImportAtGameExit, &Preferences::ImportAtGameExitUnasked}) {
        if (in.at + 2 > bytes.size())
            break;
        prefs.*field = in.Int16();
    }
    if (bytes.size() > kPreferencesKnownSize)
        prefs.Tail = bytes.substr(kPreferencesKnownSize);
    return prefs;
}

std::optional<Preferences> ReadPreferencesFile(const fs::path& path)
{
    const std::optional<std::string> bytes = ReadFileBytes(path, kPreferencesFileMax);
    if (!bytes)
        return std::nullopt;
    return PreferencesFromBytes(*bytes);
}

namespace {

// The record as it goes into the preferences file. A path that the file
// can't hold is refused with a message and keeps the setting the file had
// before (blank in a new file); the session itself keeps the path.
Preferences StorablePreferences(Context& ctx)
{
    Preferences out = ctx.Prefs;
    const std::string keeps = Res(kStrPrefsKeepEarlierPath, DisplayPath(ctx.PreferencesFilePath));
    std::optional<std::optional<Preferences>> before;
    for (fs::path Preferences::*field : {&Preferences::ArchiveFilePath, &Preferences::ShotFolder}) {
        if (CheckPathField(ctx, TrimPath(out.*field), keeps))
            continue;
        if (!before)
            before = FileExists(ctx.PreferencesFilePath) ? ReadPreferencesFile(ctx.PreferencesFilePath)
                                                         : std::optional<Preferences>();
        out.*field = *before ? (**before).*field : fs::path();
    }
    return out;
}

bool EndsWithNoCase(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && SameName(text.substr(text.size() - tail.size()), tail);
}

// The argument as one whole text. A path in double quotes, as a file
// association or a shell passes it, is taken without the quotes.
std::string CommandLineArgument(const std::string& commandLine)
{
    std::string arg = Trim(commandLine);
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"')
        arg = Trim(arg.substr(1, arg.size() - 2));
    return arg;
}

Preferences DefaultPreferences(const Context& ctx)
{
    Preferences prefs;
    prefs.ShotFolder = ctx.ProgramFolder;
    return prefs;
}

// Empties the temporary folder of slot files left by an earlier run,
// keeping whatever was never put back.
void CleanTempFolder(Context& ctx) { SetAsideParkedLeftovers(ctx, TrimPath(ctx.Archive.GameFolder)); }

// Removes the hidden temporary files that a copy or a write leaves beside
// its target only when the program was killed meanwhile.
void RemoveLeftoverTemporaries(const fs::path& folder)
{
    if (folder.empty())
        return;
    const std::optional<std::vector<DirEntry>> entries = ListFolderChecked(folder);
    if (!entries)
        return;
    for (const DirEntry& entry : *entries) {
        if (entry.IsFolder() || (entry.attributes & AttrSystem) || !IsLeftoverTemporaryName(entry.name))
            continue;
        const fs::path file = folder / PathFromNarrow(entry.name);
        if (EntryKindOf(file) == EntryKind::File)
            RemoveFileEntry(file);
    }
}

// The folders the program writes into: the program and temporary folders,
// the archive file's folder, the screen-shot folder, the game folder, the
// main folder and the archive's sub-folders.
void RemoveLeftoverTemporaries(Context& ctx)
{
    std::set<fs::path> folders{ctx.ProgramFolder,
                               ctx.TempFolder,
                               ParentFolder(ctx.PreferencesFilePath),
                               TrimPath(ctx.Prefs.ShotFolder),
                               TrimPath(ctx.Archive.GameFolder),
                               TrimPath(ctx.Archive.MainFolder)};
    if (!ctx.Prefs.ArchiveFilePath.empty())
        folders.insert(ParentFolder(ctx.Prefs.ArchiveFilePath));
    for (const fs::path& folder : ctx.ArchiveFolders)
        folders.insert(folder);
    for (const fs::path& folder : folders)
        RemoveLeftoverTemporaries(folder);
}

} // namespace

void StartUp(Context& ctx, const fs::path& programFile, const std::string& commandLine)
{
    // The command line names an archive or a preferences file.
    ctx.CommandLine = commandLine;
    const std::string arg = CommandLineArgument(commandLine);
    StartUpRequest request;
    if (EndsWithNoCase(arg, GetResString(kStrArchiveExtension)))
        request.archiveFile = PathFromUtf8(arg);
    if (EndsWithNoCase(arg, GetResString(kStrPrefsExtension)))
        request.preferencesFile = TrimPath(PathFromUtf8(arg));
    StartUp(ctx, programFile, request);
}

void StartUp(Context& ctx, const fs::path& programFile, const StartUpRequest& request)
{
    // 1-2: program folder and the placeholder picture.
    ctx.ProgramFolder = programFile.parent_path();
    ctx.DefaultShotPath = JoinPiece(ctx.ProgramFolder, GetResString(kStrDefaultShotFile));
    if (const std::optional<fs::path> found = ResolvePlainFile(ctx.DefaultShotPath)) {
        ctx.DefaultShotPath = *found; // as spelled on disk
    } else {
        if (request.showsPictures)
            ShowMessage(ctx,
                        Res(kStrDefaultShotMissing, Quoted(FileNameFromPath(ctx.DefaultShotPath))) +
                            DisplayPath(ctx.ProgramFolder),
                        Buttons::Ok, Icon::Critical);
        ctx.DefaultShotPath.clear();
    }

    // 3-4: the archive or preferences file asked for.
    ctx.PreferencesFilePath = JoinPiece(ctx.ProgramFolder, GetResString(kStrPrefsFile));
    if (!request.preferencesFile.empty())
        if (const std::optional<fs::path> found = ResolvePlainFile(request.preferencesFile))
            ctx.PreferencesFilePath = *found;

    // 5-6: process state.
    ctx.RowCount = 0;
    ctx.FolderCount = 0;
    ctx.SelectedCount = 0;
    ctx.CaptureArmed = false;
    ctx.SlotsParked = false;
    ctx.TempFolder = JoinPiece(ctx.ProgramFolder, GetResString(kStrTempFolder));
    ctx.ViewerOpen = false;
    ctx.CaptureOpen = false;
    ctx.PendingShotLink = false;
    ctx.CurrentShotPath.clear();
    ctx.FoundCount = 0;

    // 7: the temporary folder; it is emptied of an earlier run's slot files
    // once the archive's game folder is known (below).
    if (!FolderExists(ctx.TempFolder))
        CreateFolder(ctx.TempFolder);

    // 8: sound files.
    for (int i = 0; i < 7; ++i)
        ctx.SoundFiles[static_cast<std::size_t>(i)] = GetResString(kStrFirstSoundFile + i);
    ctx.SoundFiles[7].clear();

    // 9: preferences.
    // The file is reached in whatever letter case it has on disk, and is
    // written back under that same name at exit, so no twin appears beside it.
    std::optional<Preferences> prefs;
    if (const std::optional<fs::path> found = ResolvePlainFile(ctx.PreferencesFilePath)) {
        ctx.PreferencesFilePath = *found;
        prefs = ReadPreferencesFile(*found);
        if (!prefs)
            ShowMessage(ctx, Res(kStrPrefsDamaged, DisplayPath(ctx.PreferencesFilePath)), Buttons::Ok,
                        Icon::Exclamation);
    }
    if (prefs) {
        ctx.Prefs = *prefs;
        // Older versions stored the last saved screen-shot's full name here;
        // the preference is a folder.
        const fs::path shots = TrimPath(ctx.Prefs.ShotFolder);
        if (FileExists(shots))
            ctx.Prefs.ShotFolder = shots.parent_path();
    } else {
        ctx.Prefs = DefaultPreferences(ctx);
        ctx.Archive = ArchiveProperties{};
    }
    if (!request.archiveFile.empty())
        ctx.Prefs.ArchiveFilePath = request.archiveFile;

    // 10: the archive file.
    ctx.Prefs.ArchiveFilePath = TrimPath(ctx.Prefs.ArchiveFilePath);
    if (!ctx.Prefs.ArchiveFilePath.empty()) {
        std::optional<ArchiveProperties> record;
        if (const std::optional<fs::path> archiveFile = ResolvePlainFile(ctx.Prefs.ArchiveFilePath)) {
            ctx.Prefs.ArchiveFilePath = *archiveFile; // as spelled on disk
            record = ReadArchiveFile(*archiveFile);
            if (!record)
                ShowMessage(ctx, Res(kStrArchiveDamaged, DisplayPath(*archiveFile)), Buttons::Ok, Icon::Exclamation);
        }
        if (record)
            ctx.Archive = *record;
        else
            ctx.Prefs.ArchiveFilePath.clear();
        ctx.Archive.MainFolder = TrimPath(ctx.Archive.MainFolder);
        ctx.SlotFolder = ctx.Archive.MainFolder;
    }

    // Savegames that an earlier command left parked stay parked; anything
    // else an earlier run left there is cleaned away.
    if (!ResumeParkedState(ctx) && request.tidyUp)
        CleanTempFolder(ctx);

    // 11-12: scan, and offer the game folder's new savegames.
    ctx.ArchiveChanged = false;
    if (ctx.Prefs.ArchiveFilePath.empty()) {
        if (request.tidyUp)
            RemoveLeftoverTemporaries(ctx);
        return;
    }
    ScanArchive(ctx);
    if (request.tidyUp)
        RemoveLeftoverTemporaries(ctx);
    if (request.offerImport)
        OfferImportOfNewSavegames(ctx);
}

void OfferImportOfNewSavegames(Context& ctx)
{
    if (ctx.RowCount <= 0)
        return;
    if (ctx.SavegameTable[0].FolderIndex == 0) {
        ImportFromGameFolder(ctx);
    } else if (!GameFolderHasNoNewSavegames(ctx)) {
        if (ShowMessage(ctx, Res(kStrAskMoveNewSavegames, kCRLF, kCRLF), Buttons::YesNo, Icon::None) == Answer::Yes)
            ImportFromGameFolder(ctx);
    }
}

void ShutDown(Context& ctx)
{
    if (ctx.ViewerOpen)
        ctx.Dialogs().CloseScreenShotViewer();
    if (ctx.CaptureOpen)
        ctx.Dialogs().CloseCaptureDialog();

    AutoSaveArchive(ctx);

    if (!WriteFileAtomic(ctx.PreferencesFilePath, PreferencesToBytes(StorablePreferences(ctx)))) {
        Refuse(ctx, Res(kStrPrefsNotSaved, DisplayPath(ctx.PreferencesFilePath)));
    }

    RestoreParkedSlots(ctx, true);
    // What stays parked now is this run's: the next start keeps it aside.
    ForgetParkedState(ctx);

    if (ctx.PendingShotLink) {
        PlaySoundEffect(ctx, 1);
        ShowMessage(ctx, Res(kStrShotNotImported, kCR), Buttons::Ok, Icon::Exclamation);
    }
}

} // namespace kb
