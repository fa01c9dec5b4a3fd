#include "store/ArchiveFile.h"

#include <cstring>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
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

int PathFieldProblem(const fs::path& path)
{
    if (!HasExactNarrowForm(path))
        return kStrPathNotInCodePage;
    if (NarrowPath(path).size() > kTextFieldSize)
        return kStrPathTooLong;
    return 0;
}

bool CheckPathField(Context& ctx, const fs::path& path, const std::string& consequence)
{
    const int problem = PathFieldProblem(path);
    if (problem == 0)
        return true;
    Refuse(ctx, Res(problem, DisplayPath(path), kCRLF + consequence));
    return false;
}

namespace {

// Writes the record to path; on failure tells the user which file. A path
// of the record that the file can't hold stops the write first.
bool WriteArchiveOrSay(Context& ctx, const fs::path& path)
{
    const std::string notWritten = Res(kStrArchivePathNotStored, DisplayPath(path));
    for (const fs::path* field : {&ctx.Archive.MainFolder, &ctx.Archive.GameFolder, &ctx.Archive.GameExePath})
        if (!CheckPathField(ctx, TrimPath(*field), notWritten))
            return false;
    if (Trim(ctx.Archive.SubfolderBaseName).size() > kTextFieldSize) {
        Refuse(ctx, Res(kStrPathTooLong, CodePageToUtf8(Trim(ctx.Archive.SubfolderBaseName)), kCRLF + notWritten));
        return false;
    }
    if (WriteArchiveFile(path, ctx.Archive))
        return true;
    Refuse(ctx, Res(kStrArchiveNotSaved, DisplayPath(path)));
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
    request.title = GetResString(kStrSaveArchiveTitle);
    request.filter = GetResString(kStrArchiveFileFilter);
    const std::optional<fs::path> chosen = ctx.FileDialogs().SaveFile(request);
    if (!chosen || chosen->empty())
        return;
    // The chosen path is kept in the preferences file: one that can't be
    // kept there is refused before anything is written.
    if (!CheckPathField(ctx, *chosen, Res(kStrArchivePathNotStored, DisplayPath(*chosen))))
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
    if (SameName(Trim(FileNameFromPath(current)), GetResString(kStrDefaultArchiveName)))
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
        failed = kStrSaveNeedsSubfolderBase;
    else if (a.MainFolder.empty())
        failed = kStrSaveNeedsMainFolder;
    else if (a.GameFolder.empty())
        failed = kStrSaveNeedsGameFolder;
    else if (a.GameExePath.empty() || !FileExists(a.GameExePath))
        failed = kStrSaveNeedsGameExe;
    else if (a.MaxSavegameNumber == 0)
        failed = kStrSaveNeedsMaxSavegame, icon = Icon::Critical;
    if (failed == 0)
        return true;
    Refuse(ctx, GetResString(failed), icon);
    return false;
}

} // namespace kb
