#include "store/Scan.h"

#include <unordered_map>

#include "base/Context.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "store/ArchiveFile.h"
#include "store/List.h"
#include "store/Savegame.h"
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
    // One listing of the main folder; names match without regard to case,
    // and the first entry of a name wins as in a directory search.
    std::unordered_map<std::string, std::string> names; // lower-case → as on disk
    for (DirEntry& entry : ListFolder(main))
        names.try_emplace(LowerCase(entry.name), std::move(entry.name));
    const std::string lowerBase = LowerCase(base);
    for (int n = 1;; ++n) {
        const auto it = names.find(lowerBase + std::to_string(n));
        if (it == names.end())
            break;
        const std::string* found = &it->second;
        if (static_cast<int>(folders.size()) == kTableCapacity) {
            overflow = true;
            break;
        }
        folders.push_back(main / PathFromNarrow(*found));
    }
    return folders;
}

// Note and screen-shot names by slot number, built once for a scan.
class SlotNames {
public:
    const std::string& Note(int n) { return Get(notes, n, NoteFileName); }
    const std::string& Shot(int n) { return Get(shots, n, ShotFileName); }

private:
    std::vector<std::string> notes, shots;
    static const std::string& Get(std::vector<std::string>& cache, int n, std::string (*make)(int))
    {
        if (cache.size() <= static_cast<std::size_t>(n))
            cache.resize(static_cast<std::size_t>(n) + 1);
        std::string& name = cache[static_cast<std::size_t>(n)];
        if (name.empty())
            name = make(n);
        return name;
    }
};

// Appends the rows of one folder; false when the table is full. The folder
// is listed once and its files are read through the same open folder.
bool AddFolderRows(Context& ctx, const fs::path& folder, std::int16_t folderIndex, std::vector<bool>& hasShot,
                   SlotNames& names)
{
    if (folder.empty())
        return true;
    FolderReader reader(folder);
    for (const auto& [n, files] : SlotFilesOf(reader.List(), ctx.Archive.MaxSavegameNumber)) {
        if (files.savegame.empty())
            continue;
        if (ctx.RowCount >= kTableCapacity)
            return false;
        SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(ctx.RowCount)];
        row.FolderIndex = folderIndex;
        row.SlotNumber = static_cast<std::int16_t>(n);
        row.SavegameName = files.savegame;
        row.NoteName = files.note.empty() ? names.Note(n) : files.note;
        row.ShotName = files.shot.empty() ? names.Shot(n) : files.shot;
        row.NoteText.clear();
        if (!files.note.empty())
            if (std::optional<std::string> note = reader.Read(files.note))
                row.NoteText = NoteTextFromFileBytes(std::move(*note));
        const std::optional<std::string> header = reader.Read(files.savegame, kHeaderSize);
        SavegameHeader parsed = header ? ParseSavegameHeader(*header) : SavegameHeader{};
        row.LevelName = std::move(parsed.LevelName);
        row.SaveCounter = parsed.SaveCounter;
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
    return ProgressiveSubfolders(main, NameFromCodePage(Trim(ctx.Archive.SubfolderBaseName)), overflow);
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
    ctx.ArchiveFolders = BuildFolderList(ctx, overflow);
    const std::vector<fs::path>& folders = ctx.ArchiveFolders;
    ctx.FolderCount = static_cast<std::int16_t>(folders.size());

    std::vector<bool> hasShot(kTableCapacity, false);
    SlotNames names;
    bool room = true;
    for (std::size_t k = 0; k < folders.size() && room; ++k)
        room = AddFolderRows(ctx, folders[k], static_cast<std::int16_t>(k + 1), hasShot, names);

    ctx.SlotFolder = ctx.SlotsParked ? ctx.TempFolder : TrimPath(ctx.Archive.GameFolder);
    if (room)
        room = AddFolderRows(ctx, ctx.SlotFolder, 0, hasShot, names);
    overflow = overflow || !room;
    ctx.TableOverflow = overflow;

    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(ctx.RowCount));
    const ListFlags flags{GetResString(319), GetResString(320)};
    for (std::size_t i = 0; i < static_cast<std::size_t>(ctx.RowCount); ++i)
        lines.push_back(DisplayListLine(BuildListLine(ctx.SavegameTable[i], hasShot[i], flags)));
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
