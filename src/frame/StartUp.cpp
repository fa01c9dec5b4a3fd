#include "frame/StartUp.h"

#include <chrono>
#include <ctime>

#include "base/Context.h"
#include "base/Strings.h"
#include "store/ArchiveFile.h"
#include "platform/FileHelpers.h"
#include "play/Import.h"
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
    return prefs;
}

namespace {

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

std::string Timestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
#ifdef _WIN32
    localtime_s(&parts, &now);
#else
    localtime_r(&now, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Empties the temporary folder of slot files left by an earlier run. Savegames
// that a play set aside and that were never put back are the player's own:
// they are moved into a folder of their own and the player is told where.
void CleanTempFolder(Context& ctx)
{
    const std::map<int, SlotFiles> left = ListSlotFiles(ctx.TempFolder, 0x7FFF);
    bool anySavegame = false;
    for (const auto& [n, files] : left)
        anySavegame = anySavegame || !files.savegame.empty();
    fs::path kept;
    if (anySavegame) {
        kept = ctx.TempFolder / ("kept-" + Timestamp());
        if (!FolderExists(kept) && !CreateFolder(kept))
            kept.clear();
    }
    bool allKept = true;
    for (const auto& [n, files] : left) {
        for (const std::string* name : {&files.savegame, &files.note, &files.shot}) {
            if (name->empty())
                continue;
            const fs::path file = ctx.TempFolder / PathFromNarrow(*name);
            if (anySavegame) {
                if (kept.empty() || !RenameFile(file, kept / PathFromNarrow(*name)))
                    allKept = false; // it stays where it is; nothing is deleted
            } else {
                DeleteFileForced(file);
            }
        }
    }
    if (anySavegame)
        ShowMessage(ctx, Res(1006, DisplayPath(allKept ? kept : ctx.TempFolder)), Buttons::Ok, Icon::Exclamation);
}

} // namespace

void StartUp(Context& ctx, const fs::path& programFile, const std::string& commandLine)
{
    // 1-2: program folder and the placeholder picture.
    ctx.ProgramFolder = programFile.parent_path();
    ctx.DefaultShotPath = JoinPiece(ctx.ProgramFolder, GetResString(286));
    if (!FileExists(ctx.DefaultShotPath)) {
        ShowMessage(ctx, Res(287, "\"" + FileNameFromPath(ctx.DefaultShotPath) + "\"") + DisplayPath(ctx.ProgramFolder),
                    Buttons::Ok, Icon::Critical);
        ctx.DefaultShotPath.clear();
    }

    // 3-4: the command line names an archive or a preferences file.
    ctx.CommandLine = commandLine;
    const std::string arg = CommandLineArgument(commandLine);
    const std::string archiveArg = EndsWithNoCase(arg, GetResString(288)) ? arg : std::string();
    ctx.PreferencesFilePath = JoinPiece(ctx.ProgramFolder, GetResString(289));
    if (EndsWithNoCase(arg, GetResString(290)) && FileExists(PathFromNarrow(arg)))
        ctx.PreferencesFilePath = PathFromNarrow(arg);

    // 5-6: process state.
    ctx.RowCount = 0;
    ctx.FolderCount = 0;
    ctx.SelectedCount = 0;
    ctx.CaptureArmed = false;
    ctx.SlotsParked = false;
    ctx.TempFolder = JoinPiece(ctx.ProgramFolder, GetResString(291));
    ctx.ViewerOpen = false;
    ctx.CaptureOpen = false;
    ctx.PendingShotLink = false;
    ctx.CurrentShotPath.clear();
    ctx.FoundCount = 0;

    // 7: the temporary folder, emptied of an earlier run's slot files.
    if (!FolderExists(ctx.TempFolder))
        CreateFolder(ctx.TempFolder);
    CleanTempFolder(ctx);

    // 8: sound files.
    for (int i = 0; i < 7; ++i)
        ctx.SoundFiles[static_cast<std::size_t>(i)] = GetResString(292 + i);
    ctx.SoundFiles[7].clear();

    // 9: preferences.
    std::optional<Preferences> prefs;
    if (FileExists(ctx.PreferencesFilePath)) {
        if (const std::optional<std::string> bytes = ReadFileBytes(ctx.PreferencesFilePath, kPreferencesFileSize))
            prefs = PreferencesFromBytes(*bytes);
        if (!prefs)
            ShowMessage(ctx, Res(1004, DisplayPath(ctx.PreferencesFilePath)), Buttons::Ok, Icon::Exclamation);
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
    if (!archiveArg.empty())
        ctx.Prefs.ArchiveFilePath = PathFromNarrow(archiveArg);

    // 10: the archive file.
    ctx.Prefs.ArchiveFilePath = TrimPath(ctx.Prefs.ArchiveFilePath);
    if (!ctx.Prefs.ArchiveFilePath.empty()) {
        const fs::path archiveFile = ctx.Prefs.ArchiveFilePath;
        std::optional<ArchiveProperties> record;
        if (FileExists(archiveFile)) {
            record = ReadArchiveFile(archiveFile);
            if (!record)
                ShowMessage(ctx, Res(1007, DisplayPath(archiveFile)), Buttons::Ok, Icon::Exclamation);
        }
        if (record)
            ctx.Archive = *record;
        else
            ctx.Prefs.ArchiveFilePath.clear();
        ctx.Archive.MainFolder = TrimPath(ctx.Archive.MainFolder);
        ctx.SlotFolder = ctx.Archive.MainFolder;
    }

    // 11-12: scan, and offer the game folder's new savegames.
    ctx.ArchiveChanged = false;
    if (ctx.Prefs.ArchiveFilePath.empty())
        return;
    ScanArchive(ctx);
    if (ctx.RowCount <= 0)
        return;
    if (ctx.SavegameTable[0].FolderIndex == 0) {
        ImportFromGameFolder(ctx);
    } else if (!GameFolderHasNoNewSavegames(ctx)) {
        if (ShowMessage(ctx, Res(299, kCRLF, kCRLF), Buttons::YesNo, Icon::None) == Answer::Yes)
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

    if (!WriteFileAtomic(ctx.PreferencesFilePath, PreferencesToBytes(ctx.Prefs))) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, Res(1005, DisplayPath(ctx.PreferencesFilePath)), Buttons::Ok, Icon::Critical);
    }

    RestoreParkedSlots(ctx);

    if (ctx.PendingShotLink) {
        PlaySoundEffect(ctx, 1);
        ShowMessage(ctx, Res(285, kCR), Buttons::Ok, Icon::Exclamation);
    }
}

} // namespace kb
