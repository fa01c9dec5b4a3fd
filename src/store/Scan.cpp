#include "store/Scan.h"

#include "frame/Context.h"
#include "frame/Strings.h"
#include "platform/FileHelpers.h"
#include "store/List.h"
#include "store/SlotFiles.h"

namespace kb {

namespace {

std::vector<fs::path> AllSubfolders(const fs::path& main, bool& overflow)
{
    std::vector<fs::path> folders;
    for (const DirEntry& entry : ListFolder(main)) {
        // Only plain folders: read-only, hidden or dot folders are skipped.
        if (entry.attributes != AttrDirectory || entry.name.empty() || entry.name[0] == '.')
            continue;
        if (static_cast<int>(folders.size()) == kTableCapacity) {
            overflow = true;
            break;
        }
        folders.push_back(main / PathFromNarrow(entry.name));
    }
    return folders;
}

std::vector<fs::path> ProgressiveSubfolders(const fs::path& main, const std::string& base, bool& overflow)
{
    std::vector<fs::path> folders;
    if (!IsSafeSubfolderBaseName(base))
        return folders;
    // One listing of the main folder; names match without regard to case.
    std::vector<std::pair<std::string, std::string>> names; // lower-case, as on disk
    for (const DirEntry& entry : ListFolder(main))
        names.emplace_back(LowerCase(entry.name), entry.name);
    const std::string lowerBase = LowerCase(base);
    for (int n = 1;; ++n) {
        const std::string wanted = lowerBase + std::to_string(n);
        const std::string* found = nullptr;
        for (const auto& [lower, actual] : names)
            if (lower == wanted) {
                found = &actual;
                break;
            }
        if (!found)
            break;
        if (static_cast<int>(folders.size()) == kTableCapacity) {
            overflow = true;
            break;
        }
        folders.push_back(main / PathFromNarrow(*found));
    }
    return folders;
}

// Appends the rows of one folder; false when the table is full.
bool AddFolderRows(Context& ctx, const fs::path& folder, std::int16_t folderIndex, std::vector<bool>& hasShot)
{
    for (const auto& [n, files] : ListSlotFiles(folder, ctx.Archive.MaxSavegameNumber)) {
        if (files.savegame.empty())
            continue;
        if (ctx.RowCount >= kTableCapacity)
            return false;
        SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(ctx.RowCount)];
        row.FolderIndex = folderIndex;
        row.SlotNumber = static_cast<std::int16_t>(n);
        row.SavegamePath = folder / PathFromNarrow(files.savegame);
        row.NotePath = folder / PathFromNarrow(files.note.empty() ? NoteFileName(n) : files.note);
        row.ShotPath = folder / PathFromNarrow(files.shot.empty() ? ShotFileName(n) : files.shot);
        row.NoteText = files.note.empty() ? std::string() : NoteFileText(row.NotePath);
        const SavegameHeader header = ReadSavegameHeader(row.SavegamePath);
        row.LevelName = header.LevelName;
        row.SaveCounter = header.SaveCounter;
        hasShot[static_cast<std::size_t>(ctx.RowCount)] = !files.shot.empty();
        ++ctx.RowCount;
    }
    return true;
}

} // namespace

std::vector<fs::path> BuildFolderList(Context& ctx, bool& overflow)
{
    overflow = false;
    if (ctx.Prefs.AllSubfolders != kFlagOn && ctx.Prefs.AllSubfolders != kFlagOff)
        return {};
    ctx.Archive.MainFolder = TrimPath(ctx.Archive.MainFolder);
    const fs::path main = ctx.Archive.MainFolder;
    if (main.empty())
        return {};
    if (ctx.Prefs.AllSubfolders == kFlagOn)
        return AllSubfolders(main, overflow);
    return ProgressiveSubfolders(main, Trim(ctx.Archive.SubfolderBaseName), overflow);
}

void ScanArchive(Context& ctx)
{
    PlaySoundEffect(ctx, 5);
    MainView& view = ctx.View();
    view.ClearList();
    ctx.RowCount = 0;
    ctx.FolderCount = 0;
    ctx.FoundCount = 0;
    ctx.FoundPosition = 0;

    bool overflow = false;
    const std::vector<fs::path> folders = BuildFolderList(ctx, overflow);
    ctx.FolderCount = static_cast<std::int16_t>(folders.size());

    std::vector<bool> hasShot(kTableCapacity, false);
    bool room = true;
    for (std::size_t k = 0; k < folders.size() && room; ++k)
        room = AddFolderRows(ctx, folders[k], static_cast<std::int16_t>(k + 1), hasShot);

    ctx.SlotFolder = ctx.SlotsParked ? ctx.TempFolder : TrimPath(ctx.Archive.GameFolder);
    if (room)
        room = AddFolderRows(ctx, ctx.SlotFolder, 0, hasShot);
    overflow = overflow || !room;
    ctx.TableOverflow = overflow;

    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(ctx.RowCount));
    for (int i = 0; i < ctx.RowCount; ++i)
        lines.push_back(DisplayListLine(BuildListLine(ctx.SavegameTable[static_cast<std::size_t>(i)], hasShot[static_cast<std::size_t>(i)])));
    view.SetListLines(lines);

    view.SetFolderTotal(std::to_string(ctx.FolderCount));
    view.SetSavegameTotal(std::to_string(ctx.RowCount));
    view.SetPathText("");
    view.SetNoteText("");

    ctx.SelectedCount = 0;
    if (ctx.RowCount > 0) {
        view.SetLineSelected(0, true);
        ShowSelection(ctx);
    }
    ctx.ArchiveChanged = true;
    PlaySoundEffect(ctx, 1);

    if (overflow) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, Res(1001, kTableCapacity, kCRLF), Buttons::Ok, Icon::Exclamation);
    }
}

} // namespace kb
