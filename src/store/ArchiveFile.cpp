#include "store/ArchiveFile.h"

#include "frame/Context.h"
#include "frame/Strings.h"
#include "platform/FileHelpers.h"
#include "play/Import.h"
#include "play/Play.h"
#include "store/FixedText.h"
#include "store/Scan.h"

namespace kb {

std::string ArchiveToBytes(const ArchiveProperties& record)
{
    std::string out;
    out.reserve(kArchiveFileSize);
    PutText(out, record.SubfolderBaseName);
    PutText(out, NarrowPath(record.MainFolder));
    PutText(out, NarrowPath(record.GameFolder));
    PutText(out, NarrowPath(record.GameExePath));
    PutInt16(out, record.MaxSavegameNumber);
    PutInt32(out, record.SavegameCount);
    return out;
}

std::optional<ArchiveProperties> ArchiveFromBytes(const std::string& bytes)
{
    if (bytes.size() < kArchiveFileSize)
        return std::nullopt;
    FieldReader in{bytes};
    ArchiveProperties record;
    record.SubfolderBaseName = Trim(in.Text());
    record.MainFolder = PathFromNarrow(Trim(in.Text()));
    record.GameFolder = PathFromNarrow(Trim(in.Text()));
    record.GameExePath = PathFromNarrow(Trim(in.Text()));
    record.MaxSavegameNumber = in.Int16();
    record.SavegameCount = in.Int32();
    return record;
}

std::optional<ArchiveProperties> ReadArchiveFile(const fs::path& path)
{
    const std::optional<std::string> bytes = ReadFileBytes(path, kArchiveFileSize);
    if (!bytes)
        return std::nullopt;
    return ArchiveFromBytes(*bytes);
}

bool WriteArchiveFile(const fs::path& path, const ArchiveProperties& record)
{
    return !path.empty() && WriteFileAtomic(path, ArchiveToBytes(record));
}

bool IsSafeSubfolderBaseName(const std::string& name)
{
    if (name.find_first_of("/\\:") != std::string::npos)
        return false;
    return name.find("..") == std::string::npos;
}

namespace {

// Writes the record to path; on failure tells the user which file.
bool WriteArchiveOrSay(Context& ctx, const fs::path& path)
{
    if (WriteArchiveFile(path, ctx.Archive))
        return true;
    PlaySoundEffect(ctx, 4);
    ShowMessage(ctx, Res(1003, DisplayPath(path)), Buttons::Ok, Icon::Critical);
    return false;
}

} // namespace

void SaveArchive(Context& ctx)
{
    if (WriteArchiveOrSay(ctx, TrimPath(ctx.Prefs.ArchiveFilePath)))
        ctx.ArchiveChanged = false;
}

void SaveArchiveAs(Context& ctx)
{
    ctx.Archive.SavegameCount = ctx.RowCount;
    PlaySoundEffect(ctx, 6);
    const fs::path current = TrimPath(ctx.Prefs.ArchiveFilePath);
    FileDialogRequest request;
    request.initialFolder = ParentFolder(current);
    request.fileName = current;
    request.title = GetResString(283);
    request.filter = GetResString(282);
    const std::optional<fs::path> chosen = ctx.FileDialogs().SaveFile(request);
    if (!chosen || chosen->empty())
        return;
    ctx.Prefs.ArchiveFilePath = *chosen;
    if (WriteArchiveOrSay(ctx, *chosen))
        ctx.ArchiveChanged = false;
}

void AutoSaveArchive(Context& ctx)
{
    if (!ctx.ArchiveChanged)
        return;
    const fs::path current = TrimPath(ctx.Prefs.ArchiveFilePath);
    // No archive open: there is no file to write.
    if (current.empty())
        return;
    std::int32_t archived = 0;
    for (int i = 0; i < ctx.RowCount; ++i)
        if (ctx.SavegameTable[static_cast<std::size_t>(i)].FolderIndex != 0)
            ++archived;
    ctx.Archive.SavegameCount = archived;
    if (SameName(Trim(FileNameFromPath(current)), GetResString(281)))
        SaveArchiveAs(ctx);
    else
        SaveArchive(ctx);
}

bool ValidateArchiveProperties(Context& ctx)
{
    ArchiveProperties& a = ctx.Archive;
    a.SubfolderBaseName = Trim(a.SubfolderBaseName);
    a.MainFolder = TrimPath(a.MainFolder);
    a.GameFolder = TrimPath(a.GameFolder);
    a.GameExePath = TrimPath(a.GameExePath);
    int failed = 0;
    Icon icon = Icon::None;
    if (a.SubfolderBaseName.empty())
        failed = 300;
    else if (a.MainFolder.empty())
        failed = 301;
    else if (a.GameFolder.empty())
        failed = 302;
    else if (a.GameExePath.empty() || !FileExists(a.GameExePath))
        failed = 303;
    else if (a.MaxSavegameNumber == 0)
        failed = 304, icon = Icon::Critical;
    if (failed == 0)
        return true;
    PlaySoundEffect(ctx, 4);
    ShowMessage(ctx, GetResString(failed), Buttons::Ok, icon);
    return false;
}

void mnu_New_Click(Context& ctx)
{
    AutoSaveArchive(ctx);
    const ArchiveProperties keptRecord = ctx.Archive;
    const fs::path keptPath = TrimPath(ctx.Prefs.ArchiveFilePath);

    ctx.Archive = ArchiveProperties{};
    ctx.Archive.SubfolderBaseName = GetResString(269);
    ctx.Prefs.ArchiveFilePath = JoinPiece(ctx.ProgramFolder, GetResString(270));

    if (ctx.Dialogs().ShowArchiveProperties()) {
        ctx.ArchiveChanged = true;
        ScanArchive(ctx);
        if (ctx.RowCount == 0)
            mnu_Archivia_Click(ctx);
    } else {
        ctx.Archive = keptRecord;
        ctx.Prefs.ArchiveFilePath = keptPath;
    }
}

void mnu_Load_Click(Context& ctx)
{
    AutoSaveArchive(ctx);
    PlaySoundEffect(ctx, 6);
    const fs::path oldGameFolder = TrimPath(ctx.Archive.GameFolder);

    FileDialogRequest request;
    request.initialFolder = ctx.ProgramFolder;
    request.title = GetResString(266);
    request.filter = GetResString(267);
    const std::optional<fs::path> chosen = ctx.FileDialogs().OpenFile(request);
    if (!chosen || chosen->empty())
        return;

    const std::optional<ArchiveProperties> loaded = ReadArchiveFile(*chosen);
    if (!loaded) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, Res(1002, DisplayPath(*chosen)), Buttons::Ok, Icon::Critical);
        return;
    }
    ctx.Prefs.ArchiveFilePath = *chosen;
    // The parked savegames go back to the game folder they came from, while
    // the old record still names it.
    if (!SameName(NarrowPath(TrimPath(loaded->GameFolder)), NarrowPath(oldGameFolder)))
        RestoreParkedSlots(ctx);
    ctx.Archive = *loaded;

    ctx.ArchiveChanged = false;
    MainView& view = ctx.View();
    view.ClearList();
    view.SetFolderTotal("");
    view.SetSavegameTotal("");
    view.SetNoteText("");
    view.SetPathText("");
    ctx.RowCount = 0;
    ctx.FolderCount = 0;
    ctx.SelectedCount = 0;
    ScanArchive(ctx);
}

void mnu_Save_Click(Context& ctx)
{
    // With no archive file yet there is nothing to overwrite: ask for a name.
    if (TrimPath(ctx.Prefs.ArchiveFilePath).empty())
        SaveArchiveAs(ctx);
    else
        SaveArchive(ctx);
}

void mnu_SaveAs_Click(Context& ctx) { SaveArchiveAs(ctx); }

} // namespace kb
