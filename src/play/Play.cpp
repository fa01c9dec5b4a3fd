#include "play/Play.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "base/Context.h"
#include "base/Strings.h"
#include "platform/FileHelpers.h"
#include "play/GameLaunch.h"
#include "play/Import.h"
#include "store/ArchiveFile.h"
#include "store/List.h"
#include "store/Savegame.h"
#include "store/Scan.h"
#include "store/SlotFiles.h"

namespace kb {

namespace {

constexpr int kHighestSlotNumber = 0x7FFF;

std::uint64_t Digest(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::string WithoutTrailingSeparators(std::string text)
{
    while (!text.empty() && IsPathSeparator(text.back()))
        text.pop_back();
    return text;
}

// Points the slot-folder rows of the table from one folder to another.
void RepointSlotRows(Context& ctx, const fs::path& from, const fs::path& to)
{
    if (SameName(WithoutTrailingSeparators(NarrowPath(TrimPath(ctx.SlotFolder))),
                 WithoutTrailingSeparators(NarrowPath(TrimPath(from)))))
        ctx.SlotFolder = to;
}

bool IsReplaceable(const Context& ctx, int slot, const std::string& bytes)
{
    const std::uint64_t digest = Digest(bytes);
    for (const PlayedSlotFile& known : ctx.PlayedSlotFiles)
        if (known.SlotNumber == slot && known.Size == bytes.size() && known.Digest == digest)
            return true;
    return false;
}

// The savegames of the game folder that would be lost if its slots were
// emptied now: neither what the last play put there, nor one of the
// game's own savegames whose parked copy is the same.
std::vector<int> UnsavedSlots(Context& ctx, const fs::path& game)
{
    const int max = ctx.Archive.MaxSavegameNumber;
    const std::map<int, SlotFiles> parked = ListSlotFiles(ctx.TempFolder, max);
    std::vector<int> unsaved;
    for (const auto& [n, files] : ListSlotFiles(game, max)) {
        if (files.savegame.empty())
            continue;
        const std::optional<std::string> bytes = ReadFileBytes(game / PathFromNarrow(files.savegame));
        if (bytes && IsReplaceable(ctx, n, *bytes))
            continue;
        if (bytes) {
            const auto it = parked.find(n);
            if (it != parked.end() && !it->second.savegame.empty()) {
                const std::optional<std::string> copy =
                    ReadFileBytes(ctx.TempFolder / PathFromNarrow(it->second.savegame));
                if (copy && *copy == *bytes)
                    continue;
            }
        }
        unsaved.push_back(n);
    }
    return unsaved;
}

// Savegames the game wrote into its slots since the last play are offered
// for import before the slots are emptied. True when going on loses
// nothing the player did not choose to drop; imported tells whether a new
// archive sub-folder was made.
bool ProtectUnsavedSlots(Context& ctx, const fs::path& game, int discardQuestion, bool& imported)
{
    const std::vector<int> unsaved = UnsavedSlots(ctx, game);
    if (unsaved.empty())
        return true;
    std::string names;
    for (const int n : unsaved)
        names += (names.empty() ? "" : ", ") + SavegameFileName(n);
    PlaySoundEffect(ctx, 4);
    if (ShowMessage(ctx, Res(1108, names, kCRLF), Buttons::YesNo, Icon::Exclamation) == Answer::Yes) {
        if (!ImportSlotsIntoNewSubfolder(ctx, game, unsaved))
            return false;
        imported = true;
        return true;
    }
    return ShowMessage(ctx, Res(discardQuestion, kCRLF, kCRLF), Buttons::YesNo, Icon::Exclamation) == Answer::Yes;
}

// Copies the game's own savegames into the temporary folder and points
// the slot-folder rows there. False, with the game folder untouched, when
// any of them could not be copied.
bool ParkGameSavegames(Context& ctx, const fs::path& game)
{
    const fs::path temp = ctx.TempFolder;
    // What an earlier play left there went back into the game folder: it
    // must not come back with the next restore.
    if (temp.empty() || (!FolderExists(temp) && !CreateFolder(temp)) || !DeleteSlotFiles(ctx, temp)) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, Res(1106, DisplayPath(temp)), Buttons::Ok, Icon::Critical);
        return false;
    }
    std::vector<fs::path> failed;
    CopySlotFiles(ctx, game, temp, &failed);
    if (!failed.empty()) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, WithPathList(Res(1105, DisplayPath(temp)), failed), Buttons::Ok, Icon::Critical);
        return false;
    }
    RepointSlotRows(ctx, game, temp);
    ctx.SlotsParked = true;
    ctx.ParkedGameFolder = game;
    ctx.PlayedSlotFiles.clear();
    return true;
}

// After a rescan, points PlayedRows at the rows of the same savegames.
void FindPlayedRows(Context& ctx, const std::vector<fs::path>& played)
{
    for (std::size_t i = 0; i < played.size(); ++i) {
        const std::string wanted = NarrowPath(played[i]);
        for (int r = 0; r < ctx.RowCount; ++r)
            if (SameName(NarrowPath(SavegamePath(ctx, ctx.SavegameTable[static_cast<std::size_t>(r)])), wanted)) {
                ctx.PlayedRows[i] = static_cast<std::int16_t>(r);
                break;
            }
    }
}

} // namespace

void RememberReplaceableSlot(Context& ctx, int slot, const fs::path& file)
{
    const std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes)
        return;
    std::erase_if(ctx.PlayedSlotFiles, [slot](const PlayedSlotFile& known) { return known.SlotNumber == slot; });
    ctx.PlayedSlotFiles.push_back({static_cast<std::int16_t>(slot), bytes->size(), Digest(*bytes)});
}

std::vector<fs::path> CopySelectedSavegames(Context& ctx, const fs::path& folder, bool renumber, bool deleteSource)
{
    const int selected = std::max<int>(0, ctx.SelectedCount);
    std::vector<fs::path> targets(static_cast<std::size_t>(selected));

    // One listing of the target folder: its files by name without regard to
    // case, spelled as on disk; kept up to date as copies arrive.
    std::map<std::string, std::string> inFolder;
    std::set<int> taken;
    {
        const std::vector<DirEntry> entries = ListFolder(folder);
        for (const DirEntry& entry : entries)
            if (entry.IsPlainFile())
                inFolder.emplace(LowerCase(entry.name), entry.name);
        for (const auto& [n, files] : SlotFilesOf(entries, kHighestSlotNumber))
            if (!files.savegame.empty())
                taken.insert(n);
    }
    // Decided once, before anything is copied.
    std::string savegames = GetResString(308); // "\\savegame.*"
    while (!savegames.empty() && (savegames.front() == '\\' || savegames.front() == '/'))
        savegames.erase(savegames.begin());
    const bool packing = renumber && std::any_of(inFolder.begin(), inFolder.end(), [&](const auto& entry) {
                             return WildcardMatch(savegames, entry.second);
                         });
    // The files of each source folder, listed once.
    std::map<std::int16_t, std::map<int, SlotFiles>> sourceFiles;
    auto sourceSlot = [&](const SavegameEntry& row) -> const SlotFiles* {
        auto it = sourceFiles.find(row.FolderIndex);
        if (it == sourceFiles.end())
            it = sourceFiles.emplace(row.FolderIndex, ListSlotFiles(RowFolder(ctx, row), kHighestSlotNumber)).first;
        const auto slot = it->second.find(row.SlotNumber);
        return slot == it->second.end() ? nullptr : &slot->second;
    };

    std::vector<fs::path> failed, undeleted, copiedSources;
    // Copies one file under name; a file that already is the target stays
    // as it is. The sources of the copies made are deleted at the end.
    auto copyOne = [&](const fs::path& source, const std::string& name) -> std::optional<fs::path> {
        const std::string key = LowerCase(name);
        const auto existing = inFolder.find(key);
        const fs::path target = folder / PathFromNarrow(existing != inFolder.end() ? existing->second : name);
        if (existing != inFolder.end() && SameFile(source, target))
            return target;
        if (!CopyFileQuick(source, target)) {
            failed.push_back(source);
            return std::nullopt;
        }
        if (existing == inFolder.end())
            inFolder.emplace(key, name);
        if (deleteSource)
            copiedSources.push_back(source);
        return target;
    };

    ctx.Progress().Begin(GetResString(1510), selected);
    for (int i = 0; i < selected; ++i) {
        if (!ctx.Progress().Step(i))
            break;
        const SavegameEntry& row =
            ctx.SavegameTable[static_cast<std::size_t>(ctx.SelectedRows[static_cast<std::size_t>(i)])];
        int n = renumber ? i : row.SlotNumber;
        if (packing) {
            n = 0;
            while (n <= kHighestSlotNumber && taken.count(n) != 0)
                ++n;
        }
        const SlotFiles* files = sourceSlot(row);
        const fs::path& from = RowFolder(ctx, row);
        if (n > kHighestSlotNumber || files == nullptr || files->savegame.empty()) {
            failed.push_back(SavegamePath(ctx, row));
            continue;
        }
        const std::optional<fs::path> target = copyOne(from / PathFromNarrow(files->savegame), SavegameFileName(n));
        if (!target)
            continue; // its note and screen-shot stay with it
        taken.insert(n);
        targets[static_cast<std::size_t>(i)] = *target;
        if (!files->note.empty())
            copyOne(from / PathFromNarrow(files->note), NoteFileName(n));
        if (!files->shot.empty())
            copyOne(from / PathFromNarrow(files->shot), ShotFileName(n));
    }
    ctx.Progress().End();

    // A source goes only once every copy is safely on the disk.
    if (!copiedSources.empty() && !FlushWrites(folder)) {
        undeleted = copiedSources;
        copiedSources.clear();
    }
    for (const fs::path& source : copiedSources)
        if (!DeleteFileForced(source))
            undeleted.push_back(source);

    if (!failed.empty()) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, WithPathList(Res(1113, DisplayPath(folder)), failed), Buttons::Ok, Icon::Exclamation);
    }
    if (!undeleted.empty()) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, WithPathList(Res(1114, DisplayPath(folder)), undeleted), Buttons::Ok, Icon::Exclamation);
    }
    return targets;
}

void mnu_Examine_Click(Context& ctx)
{
    CollectSelection(ctx);
    for (int i = 0; i < ctx.SelectedCount; ++i)
        if (ctx.SavegameTable[static_cast<std::size_t>(ctx.SelectedRows[static_cast<std::size_t>(i)])].FolderIndex ==
            0) {
            ShowMessage(ctx, Res(263, kCRLF), Buttons::Ok, Icon::Critical);
            return;
        }
    if (ctx.SelectedCount == 0) {
        PlaySoundEffect(ctx, 6);
        ShowMessage(ctx, Res(264, kCRLF), Buttons::Ok, Icon::Critical);
        return;
    }
    if (!ValidateArchiveProperties(ctx))
        return;
    if (ctx.SelectedCount > ctx.Archive.MaxSavegameNumber) {
        ShowMessage(ctx, Res(265, ctx.Archive.MaxSavegameNumber), Buttons::Ok, Icon::Critical);
        return;
    }
    const fs::path game = TrimPath(ctx.Archive.GameFolder);
    if (!FolderExists(game)) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, GetResString(324) + DisplayPath(game));
        return;
    }

    // Park the game's own savegames, or, when they are parked already,
    // make sure that emptying the slots loses nothing new.
    bool imported = false;
    if (!ctx.SlotsParked) {
        if (!ParkGameSavegames(ctx, game))
            return;
    } else if (!ProtectUnsavedSlots(ctx, game, 1109, imported)) {
        return;
    }

    std::vector<fs::path> stayed;
    if (!DeleteSlotFiles(ctx, game, &stayed)) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, WithPathList(GetResString(1107), stayed), Buttons::Ok, Icon::Critical);
        if (imported)
            ScanArchive(ctx);
        return;
    }
    ctx.PlayedSlotFiles.clear();

    const std::vector<fs::path> slots = CopySelectedSavegames(ctx, game, true, false);
    std::vector<fs::path> played;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(ctx.SelectedRows[i])];
        played.push_back(SavegamePath(ctx, row));
        if (!slots[i].empty())
            RememberReplaceableSlot(ctx, static_cast<int>(i), slots[i]);
    }

    ctx.PlayedCount = ctx.SelectedCount;
    for (int i = 0; i < ctx.SelectedCount; ++i)
        ctx.PlayedRows[static_cast<std::size_t>(i)] = ctx.SelectedRows[static_cast<std::size_t>(i)];
    if (imported) {
        // The new sub-folder joins the table; the played rows are found again.
        ScanArchive(ctx);
        FindPlayedRows(ctx, played);
    }

    ctx.Clipboard().Clear();
    ctx.CaptureArmed = true;
    if (!ActivateGame(ctx))
        ctx.Shell().OpenDocument(TrimPath(ctx.Archive.GameExePath), "", false, {});
    ctx.SlotsParked = true;
}

void RestoreParkedSlots(Context& ctx)
{
    if (!ctx.SlotsParked)
        return;
    PlaySoundEffect(ctx, 6);
    if (ShowMessage(ctx, Res(284, kCR), Buttons::YesNo) != Answer::Yes)
        return;

    // Back into the folder they came from, whatever game folder is current.
    const fs::path game = ctx.ParkedGameFolder.empty() ? TrimPath(ctx.Archive.GameFolder) : ctx.ParkedGameFolder;
    const fs::path temp = ctx.TempFolder;
    bool imported = false;
    if (!ProtectUnsavedSlots(ctx, game, 1110, imported))
        return;

    std::vector<fs::path> failed;
    bool restored = false;
    if (!DeleteSlotFiles(ctx, game, &failed)) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, WithPathList(Res(1111, DisplayPath(temp)), failed), Buttons::Ok, Icon::Critical);
    } else {
        CopySlotFiles(ctx, temp, game, &failed);
        if (!failed.empty()) {
            PlaySoundEffect(ctx, 4);
            ShowMessage(ctx, WithPathList(Res(1112, DisplayPath(temp)), failed), Buttons::Ok, Icon::Critical);
        } else {
            restored = true;
        }
    }

    if (restored) {
        RepointSlotRows(ctx, temp, game);
        ctx.SlotsParked = false;
        ctx.ParkedGameFolder.clear();
        ctx.PlayedSlotFiles.clear();
        // Every parked file now has its whole copy in the game folder; the
        // temporary folder holds parked savegames only while they are away.
        DeleteSlotFiles(ctx, temp);
    }
    if (imported)
        ScanArchive(ctx);
}

} // namespace kb
