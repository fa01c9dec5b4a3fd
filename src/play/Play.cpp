#include "play/Play.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/FileHelpers.h"
#include "platform/FileNames.h"
#include "platform/LocalTime.h"
#include "play/GameLaunch.h"
#include "play/Import.h"
#include "store/ArchiveFile.h"
#include "store/List.h"
#include "store/Savegame.h"
#include "store/FileBatch.h"
#include "store/Scan.h"
#include "store/SlotFiles.h"

namespace kb {

namespace {

constexpr int kHighestSlotNumber = 0x7FFF;

// Points the slot-folder rows of the table from one folder to another.
void RepointSlotRows(Context& ctx, const fs::path& from, const fs::path& to)
{
    if (SamePathText(WithoutTrailingSeparators(TrimPath(ctx.SlotFolder)), WithoutTrailingSeparators(TrimPath(from))))
        ctx.SlotFolder = to;
}

bool IsReplaceable(const Context& ctx, int slot, const FileFingerprint& print)
{
    for (const PlayedSlotFile& known : ctx.PlayedSlotFiles)
        if (known.SlotNumber == slot && known.Size == print.size && known.Digest == print.digest)
            return true;
    return false;
}

// The slot number of a savegame.N file name, or -1.
int SlotOfSavegame(const fs::path& file)
{
    const std::map<int, SlotFiles> slots =
        SlotFilesOf({{NarrowPath(file.filename()), AttrArchive}}, kHighestSlotNumber);
    return slots.size() == 1 && !slots.begin()->second.savegame.empty() ? slots.begin()->first : -1;
}

// What the check before emptying the game folder's slots saw: its listing,
// the bytes of each savegame then, and the ones written since the last play.
struct SlotCheck {
    std::map<int, SlotFiles> listed;
    std::map<int, FileFingerprint> prints;
    std::vector<int> unsaved;
};

// The savegames of the game folder that would be lost if its slots were
// emptied now: neither what the last play put there, nor one of the
// game's own savegames whose parked copy is the same. nullopt, after a
// message, when the game folder or the temporary folder can't be listed or
// a savegame can't be read.
std::optional<SlotCheck> CheckSlots(Context& ctx, const fs::path& game)
{
    const int max = ctx.Archive.MaxSavegameNumber;
    const std::optional<std::map<int, SlotFiles>> parked = ListSlotFilesChecked(ctx.TempFolder, max);
    if (!parked) {
        ReportUnreadableFolder(ctx, ctx.TempFolder);
        return std::nullopt;
    }
    std::optional<std::map<int, SlotFiles>> listed = ListSlotFilesChecked(game, max);
    if (!listed) {
        ReportUnreadableFolder(ctx, game);
        return std::nullopt;
    }
    SlotCheck check;
    check.listed = std::move(*listed);
    for (const auto& [n, files] : check.listed) {
        if (files.savegame.empty())
            continue;
        const std::optional<std::string> bytes = ReadFileBytes(game / PathFromNarrow(files.savegame));
        if (!bytes) {
            ReportUnreadableFolder(ctx, game / PathFromNarrow(files.savegame));
            return std::nullopt;
        }
        const FileFingerprint print = FingerprintOf(*bytes);
        check.prints[n] = print;
        if (IsReplaceable(ctx, n, print))
            continue;
        const auto it = parked->find(n);
        if (it != parked->end() && !it->second.savegame.empty()) {
            const std::optional<std::string> copy = ReadFileBytes(ctx.TempFolder / PathFromNarrow(it->second.savegame));
            if (copy && *copy == *bytes)
                continue;
        }
        check.unsaved.push_back(n);
    }
    return check;
}

// Savegames the game wrote into its slots since the last play are offered
// for import before the slots are emptied. The check when going on loses
// nothing the player did not choose to drop; nullopt otherwise. imported
// tells whether a new archive sub-folder was made.
std::optional<SlotCheck> ProtectUnsavedSlots(Context& ctx, const fs::path& game, int discardQuestion, bool& imported)
{
    std::optional<SlotCheck> check = CheckSlots(ctx, game);
    if (!check || check->unsaved.empty())
        return check;
    std::string names;
    for (const int n : check->unsaved)
        names += (names.empty() ? "" : ", ") + SavegameFileName(n);
    PlaySoundEffect(ctx, 4);
    if (ShowMessage(ctx, Res(kStrAskImportUnsaved, names, kCRLF), Buttons::YesNo, Icon::Exclamation) == Answer::Yes) {
        if (!ImportSlotsIntoNewSubfolder(ctx, game, check->unsaved))
            return std::nullopt;
        imported = true;
        return check;
    }
    if (ShowMessage(ctx, Res(discardQuestion, kCRLF, kCRLF), Buttons::YesNo, Icon::Exclamation) == Answer::Yes)
        return check;
    return std::nullopt;
}

// Deletes the files the check listed: each savegame only while it holds
// what the check read, notes and screen-shots as they are. Files that
// appeared since stay.
bool DeleteCheckedSlots(const fs::path& game, const SlotCheck& check, std::vector<fs::path>& stayed)
{
    for (const auto& [n, files] : check.listed) {
        if (!files.savegame.empty()) {
            const fs::path file = game / PathFromNarrow(files.savegame);
            const auto print = check.prints.find(n);
            if (print == check.prints.end() || !DeleteIfUnchanged(file, print->second)) {
                stayed.push_back(file);
                continue; // its note and screen-shot stay with it
            }
        }
        for (const std::string* name : {&files.note, &files.shot})
            if (!name->empty() && !DeleteFileForced(game / PathFromNarrow(*name)))
                stayed.push_back(game / PathFromNarrow(*name));
    }
    return stayed.empty();
}

// Copies the game's own savegames into the temporary folder, reads each
// copy back and points the slot-folder rows there. nullopt, with the game
// folder untouched and no copy left behind, when any of them could not be
// copied whole.
std::optional<std::vector<CopiedFile>> ParkGameSavegames(Context& ctx, const fs::path& game)
{
    const fs::path temp = ctx.TempFolder;
    // What an earlier play left there must not come back with the next
    // restore; what was never put back is kept aside, never deleted.
    if (temp.empty() || (!FolderExists(temp) && !CreateFolder(temp)) || !SetAsideParkedLeftovers(ctx, game)) {
        Refuse(ctx, Res(kStrTempNotPrepared, DisplayPath(temp)));
        return std::nullopt;
    }
    const std::optional<std::map<int, SlotFiles>> slots = ListSlotFilesChecked(game, ctx.Archive.MaxSavegameNumber);
    if (!slots) {
        ReportUnreadableFolder(ctx, game);
        return std::nullopt;
    }
    std::vector<fs::path> failed;
    std::vector<CopiedFile> copied;
    CopyListedSlotFiles(ctx, game, *slots, temp, &failed, &copied);
    if (!failed.empty()) {
        // The temporary folder held no slot file before: every one there
        // now is a copy made by this step.
        for (const auto& [n, files] : *slots)
            for (const std::string* name : {&files.savegame, &files.note, &files.shot})
                if (!name->empty())
                    DeleteFileForced(temp / PathFromNarrow(*name));
        Refuse(ctx, WithPathList(Res(kStrOwnNotSetAside, DisplayPath(temp)), failed));
        return std::nullopt;
    }
    RepointSlotRows(ctx, game, temp);
    ctx.SlotsParked = true;
    ctx.ParkedGameFolder = game;
    ctx.PlayedSlotFiles.clear();
    ctx.ParkedLinks.clear();
    for (const CopiedFile& file : copied)
        if (const std::optional<fs::path> text = ReadLinkText(file.source))
            ctx.ParkedLinks[NarrowPath(file.source.filename())] = *text;
    return copied;
}

// A parked file that was a symbolic link in the game folder goes back as
// the same link, while the file it points to still holds the parked bytes
// and nothing has taken its name.
bool PutBackLink(const Context& ctx, const fs::path& parked, const fs::path& gameFile)
{
    const auto link = ctx.ParkedLinks.find(NarrowPath(gameFile.filename()));
    if (link == ctx.ParkedLinks.end())
        return false;
    if (EntryKindOf(gameFile) != EntryKind::Missing)
        return false;
    const fs::path target = link->second.is_absolute() ? link->second : gameFile.parent_path() / link->second;
    const std::optional<FileFingerprint> there = Fingerprint(target);
    const std::optional<FileFingerprint> here = Fingerprint(parked);
    if (!there || !here || *there != *here)
        return false;
    return CreateLink(link->second, gameFile);
}

// Undoes a parking whose play could not go on: what was deleted from the
// game folder is copied back, and only once all of it is back are the
// parked copies removed and the savegames no longer counted as parked.
bool UnparkGameSavegames(Context& ctx, const fs::path& game, const std::vector<CopiedFile>& parked)
{
    for (const CopiedFile& file : parked) {
        const std::optional<FileFingerprint> now = Fingerprint(file.source);
        if (now && *now == file.print)
            continue; // never deleted
        if (PutBackLink(ctx, file.copy, file.source))
            continue;
        if (FileSize(file.source))
            return false;
        std::vector<CopiedFile> back;
        CopyFilesVerified({{file.copy, file.source}}, &back);
        if (back.size() != 1 || back[0].print != file.print)
            return false;
    }
    for (const CopiedFile& file : parked)
        DeleteIfUnchanged(file.copy, file.print);
    RepointSlotRows(ctx, ctx.TempFolder, game);
    ctx.SlotsParked = false;
    ctx.ParkedGameFolder.clear();
    ctx.ParkedLinks.clear();
    return true;
}

// Hidden and system files are neither parked nor replaced: one that holds a
// name the played savegames need stops the play before anything changes.
// A game folder that can't be listed is left to the parking's own message.
bool SlotNamesAreFree(Context& ctx, const fs::path& game)
{
    const std::optional<std::vector<DirEntry>> entries = ListFolderChecked(game);
    if (!entries)
        return true;
    std::vector<DirEntry> hidden;
    for (const DirEntry& entry : *entries)
        if (!entry.IsFolder() && !entry.IsPlainFile())
            hidden.push_back({entry.name, AttrArchive}); // matched by name as an ordinary file is
    std::vector<fs::path> inTheWay;
    for (const auto& [n, files] : SlotFilesOf(hidden, kHighestSlotNumber)) {
        if (n >= ctx.SelectedCount)
            continue;
        for (const std::string* name : {&files.savegame, &files.note, &files.shot})
            if (!name->empty())
                inTheWay.push_back(game / PathFromNarrow(*name));
    }
    if (inTheWay.empty())
        return true;
    Refuse(ctx, WithPathList(Res(kStrSlotsBlocked, DisplayPath(game)), inTheWay));
    return false;
}

// After a rescan, points PlayedRows at the rows of the same savegames.
void FindPlayedRows(Context& ctx, const std::vector<fs::path>& played)
{
    for (std::size_t i = 0; i < played.size(); ++i) {
        for (int r = 0; r < ctx.RowCount; ++r)
            if (SamePathText(SavegamePath(ctx, ctx.SavegameTable[static_cast<std::size_t>(r)]), played[i])) {
                ctx.PlayedRows[i] = static_cast<std::int16_t>(r);
                break;
            }
    }
}

std::string Timestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm parts = LocalTime(now);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// A folder of its own for what an earlier run left in the temporary
// folder: kept-<date-time>, with a counter added when that name is taken.
fs::path MakeKeptFolder(const fs::path& temp)
{
    const std::string base = "kept-" + Timestamp();
    for (int k = 1; k < 1000; ++k) {
        const fs::path folder = temp / (k == 1 ? base : base + "-" + std::to_string(k));
        if (CreateFolder(folder))
            return folder;
        if (!FolderExists(folder) && !FileSize(folder))
            break; // not a name clash: the folder can't be made at all
    }
    return {};
}

// True when the game folder holds a file of this name with the same bytes:
// a parked file whose restore succeeded but whose removal failed.
bool IsPutBack(const fs::path& game, const std::string& name, const fs::path& parked)
{
    if (game.empty())
        return false;
    const std::optional<FileFingerprint> here = Fingerprint(parked);
    const std::optional<fs::path> there = ResolvePlainFile(game / PathFromNarrow(name));
    if (!here || !there)
        return false;
    const std::optional<FileFingerprint> back = Fingerprint(*there);
    return back && *back == *here;
}

} // namespace

bool SetAsideParkedLeftovers(Context& ctx, const fs::path& game)
{
    const std::optional<std::map<int, SlotFiles>> listed = ListSlotFilesChecked(ctx.TempFolder, kHighestSlotNumber);
    if (!listed) {
        Refuse(ctx, Res(kStrTempUnreadable, DisplayPath(ctx.TempFolder)), Icon::Exclamation);
        return false;
    }
    std::vector<std::string> toKeep;
    for (const auto& [n, files] : *listed)
        for (const std::string* name : {&files.savegame, &files.note, &files.shot}) {
            if (name->empty())
                continue;
            const fs::path file = ctx.TempFolder / PathFromNarrow(*name);
            if (IsPutBack(game, *name, file) && DeleteFileForced(file))
                continue;
            toKeep.push_back(*name);
        }
    if (toKeep.empty())
        return true;
    const fs::path kept = MakeKeptFolder(ctx.TempFolder);
    bool allKept = !kept.empty();
    for (const std::string& name : toKeep)
        if (kept.empty() || !RenameNoReplace(ctx.TempFolder / PathFromNarrow(name), kept / PathFromNarrow(name)))
            allKept = false; // it stays where it is; nothing is deleted
    ShowMessage(ctx, Res(kStrSetAsideKept, DisplayPath(allKept ? kept : ctx.TempFolder)), Buttons::Ok,
                Icon::Exclamation);
    return allKept;
}

namespace {

} // namespace

void RememberReplaceableSlot(Context& ctx, int slot, const fs::path& file)
{
    const std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes)
        return;
    std::erase_if(ctx.PlayedSlotFiles, [slot](const PlayedSlotFile& known) { return known.SlotNumber == slot; });
    const FileFingerprint print = FingerprintOf(*bytes);
    ctx.PlayedSlotFiles.push_back({static_cast<std::int16_t>(slot), print.size, print.digest});
}

std::vector<SelectedCopy> CopySelectedSavegames(Context& ctx, const fs::path& folder, bool renumber, bool deleteSource,
                                                bool keepExisting)
{
    const int selected = std::max<int>(0, ctx.SelectedCount);
    std::vector<SelectedCopy> result(static_cast<std::size_t>(selected));

    // One listing of the target folder: its files by name without regard to
    // case, spelled as on disk, hidden ones included. A folder that can't be
    // listed gets nothing, since a copy might replace a file the listing
    // would have shown.
    const std::optional<std::vector<DirEntry>> entries = ListFolderChecked(folder);
    if (!entries) {
        ReportUnreadableFolder(ctx, folder);
        return result;
    }
    std::unordered_map<std::string, std::string> inFolder;
    std::set<int> taken;
    for (const DirEntry& entry : *entries)
        if (!entry.IsFolder())
            inFolder.emplace(LowerCase(entry.name), entry.name);
    for (const auto& [n, files] : SlotFilesOf(*entries, kHighestSlotNumber))
        if (!files.savegame.empty())
            taken.insert(n);
    // Decided once, before anything is copied.
    const std::string pattern = FileNameFromPath(JoinPiece({}, GetResString(kStrPlaySavegamePattern)));
    const bool packing = renumber && std::any_of(entries->begin(), entries->end(), [&](const DirEntry& entry) {
                             return entry.IsPlainFile() && WildcardMatch(pattern, entry.name);
                         });
    // The files of each source folder, listed once.
    std::unordered_map<std::int16_t, std::map<int, SlotFiles>> sourceFiles;
    auto sourceSlot = [&](const SavegameEntry& row) -> const SlotFiles* {
        auto it = sourceFiles.find(row.FolderIndex);
        if (it == sourceFiles.end())
            it = sourceFiles.emplace(row.FolderIndex, ListSlotFiles(RowFolder(ctx, row), kHighestSlotNumber)).first;
        const auto slot = it->second.find(row.SlotNumber);
        return slot == it->second.end() ? nullptr : &slot->second;
    };
    // A name already in the folder is replaced under its own spelling, or,
    // with keepExisting, never touched.
    auto planned = [&](const fs::path& from, const std::string& found, const std::string& name) {
        const auto existing = inFolder.find(LowerCase(name));
        BatchFile file{ChildPath(from, found), ChildPath(folder, name), TargetRule::New};
        if (existing != inFolder.end() && !keepExisting) {
            file.target = ChildPath(folder, existing->second);
            file.rule = TargetRule::Replace;
        }
        return file;
    };

    std::vector<fs::path> failed;
    std::vector<BatchEntry> plan;
    std::vector<int> entryOf(static_cast<std::size_t>(selected), -1);
    plan.reserve(static_cast<std::size_t>(selected));
    for (int i = 0; i < selected; ++i) {
        const SavegameEntry& row =
            ctx.SavegameTable[static_cast<std::size_t>(ctx.SelectedRows[static_cast<std::size_t>(i)])];
        int n = renumber ? i : row.SlotNumber;
        if (packing) {
            n = 0;
            while (n <= kHighestSlotNumber && taken.count(n) != 0)
                ++n;
        }
        const SlotFiles* files = sourceSlot(row);
        if (n > kHighestSlotNumber || files == nullptr || files->savegame.empty()) {
            failed.push_back(SavegamePath(ctx, row));
            continue;
        }
        taken.insert(n);
        const fs::path& from = RowFolder(ctx, row);
        BatchEntry entry;
        entry.file = planned(from, files->savegame, SavegameFileName(n));
        if (!files->note.empty())
            entry.companions.push_back(planned(from, files->note, NoteFileName(n)));
        if (!files->shot.empty())
            entry.companions.push_back(planned(from, files->shot, ShotFileName(n)));
        entry.deleteSources = deleteSource;
        entryOf[static_cast<std::size_t>(i)] = static_cast<int>(plan.size());
        plan.push_back(std::move(entry));
    }

    BatchOptions options;
    options.threads = ctx.WorkerThreads > 0 ? ctx.WorkerThreads : WorkerThreadCount();
    options.flush = deleteSource;
    options.progress = [&](int done) { return ctx.Progress().Step(done); };
    ctx.Progress().Begin(GetResString(kStrCopyingSavegames), selected);
    BatchReport report = RunBatch(std::move(plan), options);
    ctx.Progress().End();

    for (int i = 0; i < selected; ++i) {
        const int k = entryOf[static_cast<std::size_t>(i)];
        if (k < 0)
            continue;
        BatchFileReport& file = report.entries[static_cast<std::size_t>(k)].file;
        if (!file.Done())
            continue;
        result[static_cast<std::size_t>(i)].target = std::move(file.target); // Failed and Stayed read only sources
        result[static_cast<std::size_t>(i)].moved = file.fate == SourceFate::Deleted || file.alreadyThere;
    }
    const std::vector<fs::path> notCopied = report.Failed();
    failed.insert(failed.end(), notCopied.begin(), notCopied.end());
    if (!failed.empty()) {
        Refuse(ctx, WithPathList(Res(kStrFilesNotCopied, DisplayPath(folder)), failed), Icon::Exclamation);
    }
    const std::vector<fs::path> undeleted = report.Stayed();
    if (!undeleted.empty()) {
        Refuse(ctx, WithPathList(Res(kStrOldFilesNotDeleted, DisplayPath(folder)), undeleted), Icon::Exclamation);
    }
    return result;
}

namespace {

// A savegame that the game would not load (its checksum fails, or it is no
// savegame of this game) goes into a slot only when the player says so.
// Judged from the files as they are now; one that can't be read is left to
// the copy, which reports it.
bool PlayUnloadableAllTheSame(Context& ctx)
{
    std::vector<fs::path> unloadable;
    for (int i = 0; i < ctx.SelectedCount; ++i) {
        const int r = ctx.SelectedRows[static_cast<std::size_t>(i)];
        if (Unloadable(RowCheck(ctx, r, true)))
            unloadable.push_back(SavegamePath(ctx, ctx.SavegameTable[static_cast<std::size_t>(r)]));
    }
    if (unloadable.empty())
        return true;
    PlaySoundEffect(ctx, 4);
    const std::string question =
        WithPathList(GetResString(kStrWillNotLoad), unloadable) + kCRLF + kCRLF + GetResString(kStrAskPlayAnyway);
    return ShowMessage(ctx, question, Buttons::YesNo, Icon::Exclamation) == Answer::Yes;
}

} // namespace

Outcome mnu_Examine_Click(Context& ctx)
{
    CollectSelection(ctx);
    for (int i = 0; i < ctx.SelectedCount; ++i)
        if (ctx.SavegameTable[static_cast<std::size_t>(ctx.SelectedRows[static_cast<std::size_t>(i)])].FolderIndex ==
            0) {
            ShowMessage(ctx, Res(kStrSelectedInGameFolder, kCRLF), Buttons::Ok, Icon::Critical);
            return Outcome::Failed;
        }
    if (ctx.SelectedCount == 0) {
        PlaySoundEffect(ctx, 6);
        ShowMessage(ctx, Res(kStrNothingToPlay, kCRLF), Buttons::Ok, Icon::Critical);
        return Outcome::Failed;
    }
    if (!ValidateArchiveProperties(ctx))
        return Outcome::Failed;
    if (ctx.SelectedCount > ctx.Archive.MaxSavegameNumber) {
        ShowMessage(ctx, Res(kStrTooManyToPlay, ctx.Archive.MaxSavegameNumber), Buttons::Ok, Icon::Critical);
        return Outcome::Failed;
    }
    const fs::path game = TrimPath(ctx.Archive.GameFolder);
    if (!FolderExists(game)) {
        Refuse(ctx, GetResString(kStrGameFolderUnset) + DisplayPath(game), Icon::None);
        return Outcome::Failed;
    }
    if (!PlayUnloadableAllTheSame(ctx))
        return Outcome::Declined;

    // Park the game's own savegames, or, when they are parked already,
    // make sure that emptying the slots loses nothing new. Either way the
    // slots are emptied only of what that step copied or checked.
    bool imported = false;
    std::vector<fs::path> stayed;
    if (!SlotNamesAreFree(ctx, game))
        return Outcome::Failed;
    if (!ctx.SlotsParked) {
        const std::optional<std::vector<CopiedFile>> parked = ParkGameSavegames(ctx, game);
        if (!parked)
            return Outcome::Failed;
        if (!DeleteCopiedSources(*parked, &stayed)) {
            PlaySoundEffect(ctx, 4);
            const bool undone = UnparkGameSavegames(ctx, game, *parked);
            ShowMessage(ctx, WithPathList(GetResString(undone ? kStrSlotsNotFilledUndone : kStrSlotsNotFilled), stayed),
                        Buttons::Ok, Icon::Critical);
            return Outcome::Failed;
        }
    } else {
        const std::optional<SlotCheck> check = ProtectUnsavedSlots(ctx, game, kStrAskDiscardBeforePlay, imported);
        if (!check) {
            if (imported)
                ScanArchive(ctx);
            return Outcome::Failed;
        }
        if (!DeleteCheckedSlots(game, *check, stayed)) {
            Refuse(ctx, WithPathList(GetResString(kStrSlotsNotFilled), stayed));
            if (imported)
                ScanArchive(ctx);
            return Outcome::Failed;
        }
    }
    ctx.PlayedSlotFiles.clear();

    // Each copy is remembered under the slot it really went to. What still
    // holds a slot's name after the parking is never replaced.
    const std::vector<SelectedCopy> slots = CopySelectedSavegames(ctx, game, true, false, true);
    std::vector<fs::path> played;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(ctx.SelectedRows[i])];
        played.push_back(SavegamePath(ctx, row));
        const int slot = slots[i].target.empty() ? -1 : SlotOfSavegame(slots[i].target);
        if (slot >= 0)
            RememberReplaceableSlot(ctx, slot, slots[i].target);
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
    StartOrActivateGame(ctx);
    ctx.SlotsParked = true;
    return std::all_of(slots.begin(), slots.end(), [](const SelectedCopy& slot) { return !slot.target.empty(); })
               ? Outcome::Done
               : Outcome::Failed;
}

Outcome RestoreParkedSlots(Context& ctx, bool atShutDown)
{
    if (!ctx.SlotsParked)
        return Outcome::Done;
    PlaySoundEffect(ctx, 6);
    if (ShowMessage(ctx, Res(kStrAskRestore, kCR), Buttons::YesNo) != Answer::Yes)
        return Outcome::Declined;

    // Back into the folder they came from, whatever game folder is current.
    const fs::path game = ctx.ParkedGameFolder.empty() ? TrimPath(ctx.Archive.GameFolder) : ctx.ParkedGameFolder;
    const fs::path temp = ctx.TempFolder;
    // A restore that fails keeps them parked: during the run the offer comes
    // again; at exit the next start keeps them in a folder of their own.
    auto fail = [&](int id, const std::vector<fs::path>& files) {
        PlaySoundEffect(ctx, 4);
        const std::string text = atShutDown ? Res(kStrNotRestoredAtShutDown, DisplayPath(game), DisplayPath(temp))
                                            : Res(id, DisplayPath(temp));
        ShowMessage(ctx, WithPathList(text, files), Buttons::Ok, Icon::Critical);
    };
    if (!FolderExists(game)) {
        fail(kStrRestoreFolderUnreadable, {game});
        return Outcome::Failed;
    }
    const std::optional<std::map<int, SlotFiles>> parked = ListSlotFilesChecked(temp, ctx.Archive.MaxSavegameNumber);
    if (!parked) {
        fail(kStrRestoreFolderUnreadable, {temp});
        return Outcome::Failed;
    }
    bool imported = false;
    const std::optional<SlotCheck> check = ProtectUnsavedSlots(ctx, game, kStrAskDiscardBeforeRestore, imported);
    if (!check) {
        if (imported)
            ScanArchive(ctx);
        return Outcome::Declined;
    }

    std::vector<fs::path> failed;
    std::vector<CopiedFile> copied;
    if (!DeleteCheckedSlots(game, *check, failed)) {
        fail(kStrRestoreNotDeleted, failed);
    } else {
        // Links go back as links; the rest is copied. A slot the game wrote
        // since the check is not replaced.
        std::map<int, SlotFiles> toCopy = *parked;
        for (auto& [n, files] : toCopy)
            for (std::string* name : {&files.savegame, &files.note, &files.shot}) {
                const fs::path from = temp / PathFromNarrow(*name);
                if (name->empty() || !PutBackLink(ctx, from, game / PathFromNarrow(*name)))
                    continue;
                if (const std::optional<FileFingerprint> print = Fingerprint(from))
                    copied.push_back({from, game / PathFromNarrow(*name), *print});
                name->clear();
            }
        CopyListedSlotFiles(ctx, temp, toCopy, game, &failed, &copied, true);
        if (!failed.empty()) {
            fail(kStrRestoreNotCopied, failed);
        } else {
            RepointSlotRows(ctx, temp, game);
            ctx.SlotsParked = false;
            ctx.ParkedGameFolder.clear();
            ctx.PlayedSlotFiles.clear();
            ctx.ParkedLinks.clear();
            // Every parked file now has its checked copy in the game folder;
            // the temporary folder holds parked savegames only while they
            // are away. A parked file that stays is the same as its copy,
            // and the next start knows it from that.
            for (const CopiedFile& file : copied)
                DeleteIfUnchanged(file.source, file.print);
        }
    }
    if (imported)
        ScanArchive(ctx);
    return ctx.SlotsParked ? Outcome::Failed : Outcome::Done;
}

} // namespace kb
