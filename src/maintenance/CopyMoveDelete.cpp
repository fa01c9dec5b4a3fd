#include "maintenance/CopyMoveDelete.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "play/Play.h"
#include "store/FileBatch.h"
#include "store/List.h"
#include "store/Savegame.h"
#include "store/Scan.h"

namespace kb {

namespace {

const SavegameEntry& SelectedRow(const Context& ctx, int i)
{
    return ctx.SavegameTable[static_cast<std::size_t>(ctx.SelectedRows[static_cast<std::size_t>(i)])];
}

void StartCopyOrMove(Context& ctx, bool move)
{
    if (CollectSelection(ctx) == 0) {
        Refuse(ctx, GetResString(move ? kStrNothingToMove : kStrNothingToCopy));
        return;
    }
    ctx.Dialogs().ChooseFolder(ctx,
                               {move ? kGetDirMove : kGetDirCopy, {}, {}, [move](Context& c, const fs::path& target) {
                                    return CopyOrMoveSelected(c, target, move);
                                }});
}

} // namespace

void mnu_Copy_Click(Context& ctx) { StartCopyOrMove(ctx, false); }
void mnu_Move_Click(Context& ctx) { StartCopyOrMove(ctx, true); }

bool SelectionHasSameSlot(Context& ctx)
{
    std::set<int> seen;
    for (int i = 0; i < ctx.SelectedCount; ++i)
        if (!seen.insert(SelectedRow(ctx, i).SlotNumber).second)
            return true;
    return false;
}

namespace {

// When folder holds savegame files, asks whether to keep them. Yes: true.
// No: they are deleted (notes and screen-shots stay; so do the selected
// savegames that lie in folder), and false. A folder that can't be listed
// is reported, nothing is asked or deleted, and the answer is nullopt: its
// savegames would go unseen, and the copies might replace them.
std::optional<bool> KeepTargetSavegames(Context& ctx, const fs::path& folder)
{
    const std::optional<std::vector<DirEntry>> entries = ListFolderChecked(folder);
    if (!entries) {
        ReportUnreadableFolder(ctx, folder);
        return std::nullopt;
    }
    const std::string pattern = FileNameFromPath(JoinPiece({}, GetResString(kStrTargetSavegamePattern)));
    if (std::none_of(entries->begin(), entries->end(),
                     [&](const DirEntry& entry) { return entry.IsPlainFile() && WildcardMatch(pattern, entry.name); }))
        return false;
    const std::string quoted = Quoted(folder);
    if (ShowMessage(ctx, Res(kStrAskImportTargetSavegames, quoted, kCR, kCR, quoted), Buttons::YesNo) == Answer::Yes)
        return true;

    // The selected savegames that already lie in the folder are what is
    // being copied: they stay, and so does a file that can't be told apart
    // from them. What is deleted comes from the listing above, which was
    // read whole.
    std::vector<fs::path> selected;
    for (int i = 0; i < ctx.SelectedCount; ++i)
        selected.push_back(SavegamePath(ctx, SelectedRow(ctx, i)));
    const std::string toDelete = FileNameFromPath(JoinPiece({}, GetResString(kStrTargetDeletePattern)));
    std::vector<fs::path> stayed;
    for (const DirEntry& entry : *entries) {
        if (!entry.IsPlainFile() || !WildcardMatch(toDelete, entry.name))
            continue;
        const fs::path file = folder / PathFromNarrow(entry.name);
        bool keep = false, unsure = false;
        for (const fs::path& s : selected) {
            const std::optional<bool> same = SameFileChecked(s, file);
            keep = keep || same.value_or(false);
            unsure = unsure || !same;
        }
        if (keep)
            continue;
        if (unsure || !DeleteFileForced(file))
            stayed.push_back(file);
    }
    if (!stayed.empty()) {
        Refuse(ctx, WithPathList(Res(kStrTargetSavegamesNotDeleted, DisplayPath(folder)), stayed), Icon::Exclamation);
    }
    return false;
}

} // namespace

bool CopyOrMoveSelected(Context& ctx, const fs::path& folder, bool move)
{
    bool renumber = false;
    if (SelectionHasSameSlot(ctx)) {
        if (ShowMessage(ctx, Res(move ? kStrMoveSameNames : kStrCopySameNames, kCR), Buttons::OkCancel) ==
            Answer::Cancel)
            return false;
        renumber = true;
    } else if (ShowMessage(ctx, GetResString(move ? kStrAskMoveRenumber : kStrAskCopyRenumber), Buttons::YesNo) ==
               Answer::Yes) {
        renumber = true;
    }
    const std::optional<bool> keep = KeepTargetSavegames(ctx, folder);
    if (!keep)
        return false; // nothing touched; another folder may be chosen
    if (*keep && !renumber)
        renumber = true;

    const std::vector<SelectedCopy> copies = CopySelectedSavegames(ctx, folder, renumber, move);

    // Only what arrived counts: for a move, a savegame whose old file is
    // gone, or that already lay in the folder.
    const auto done = std::count_if(copies.begin(), copies.end(), [&](const SelectedCopy& copy) {
        return !copy.target.empty() && (!move || copy.moved);
    });
    if (move) {
        ScanArchive(ctx);
        ShowMessage(ctx, Res(kStrMovedCount, done) + Quoted(folder));
    } else {
        PlaySoundEffect(ctx, 5);
        ShowMessage(ctx, Res(kStrCopiedCount, done) + Quoted(folder));
    }
    return true;
}

void mnu_Delete_Click(Context& ctx)
{
    const int count = CollectSelection(ctx);
    if (count == 0) {
        Refuse(ctx, GetResString(kStrNoneSelected));
        return;
    }
    const bool toTrash = IsOn(ctx.Prefs.DeleteToTrash);
    if (ShowMessage(ctx, Res(toTrash ? kStrAskTrash : kStrAskRemove, count), Buttons::YesNo) != Answer::Yes)
        return;

    std::vector<fs::path> stayed;
    // Files the trash did not take: each savegame with its note and
    // screen-shot, which stay with it until the player decides.
    std::vector<fs::path> untrashed;
    std::set<fs::path> untrashedSavegames;
    std::map<fs::path, fs::path> companionOf; // an untrashed note or screen-shot → its untrashed savegame
    int removed = 0, trashed = 0;
    ctx.Progress().Begin(GetResString(kStrDeletingSavegames), count);
    for (int i = 0; i < count; ++i) {
        if (!ctx.Progress().Step(i))
            break;
        const SavegameEntry& row = SelectedRow(ctx, i);
        const fs::path savegame = SavegamePath(ctx, row);
        const fs::path companions[] = {NotePath(ctx, row), ShotPath(ctx, row)};
        if (toTrash) {
            // A savegame already gone was not removed by this command; one
            // the trash refuses keeps its companions with it.
            const bool present = FileSize(savegame).has_value();
            const bool taken = present && ctx.Trash().MoveToTrash(savegame);
            if (!present) {
                stayed.push_back(savegame);
            } else if (taken) {
                ++trashed;
            } else {
                untrashed.push_back(savegame);
                untrashedSavegames.insert(savegame);
            }
            for (const fs::path& companion : companions)
                if (FileExists(companion) && ((present && !taken) || !ctx.Trash().MoveToTrash(companion))) {
                    untrashed.push_back(companion);
                    if (!taken)
                        companionOf[companion] = savegame;
                }
            continue;
        }
        // A savegame already gone was not removed by this command. A
        // savegame that stays keeps its note and screen-shot with it.
        if (!FileSize(savegame) || !DeleteFileForced(savegame)) {
            stayed.push_back(savegame);
            continue;
        }
        ++removed;
        for (const fs::path& companion : companions)
            if (FileExists(companion) && !DeleteFileForced(companion))
                stayed.push_back(companion);
    }
    ctx.Progress().End();

    if (!untrashed.empty()) {
        PlaySoundEffect(ctx, 4);
        if (ShowMessage(ctx, WithPathList(GetResString(kStrAskDeleteUntrashed), untrashed), Buttons::YesNo,
                        Icon::Exclamation) == Answer::Yes) {
            std::set<fs::path> savegamesStayed;
            for (const fs::path& file : untrashed) {
                const auto owner = companionOf.find(file);
                if (owner != companionOf.end() && savegamesStayed.count(owner->second) != 0)
                    continue; // it stays with its savegame
                if (!DeleteFileForced(file)) {
                    stayed.push_back(file);
                    if (untrashedSavegames.count(file) != 0)
                        savegamesStayed.insert(file);
                } else if (untrashedSavegames.count(file) != 0) {
                    ++removed;
                }
            }
        }
    }
    if (!stayed.empty()) {
        Refuse(ctx, WithPathList(GetResString(kStrFilesNotDeleted), stayed), Icon::Exclamation);
    }
    PlaySoundEffect(ctx, 5);
    if (toTrash)
        ShowMessage(ctx, Res(kStrTrashedCount, trashed));
    if (!toTrash || removed > 0)
        ShowMessage(ctx, Res(kStrRemovedCount, removed));
    ScanArchive(ctx);
    ctx.ArchiveChanged = true;
}

void CopyAllScreenShots(Context& ctx, const fs::path& folder)
{
    // One listing of the folder: a copy replaces a file of its name under
    // the name's own spelling.
    const std::optional<std::vector<DirEntry>> entries = ListFolderChecked(folder);
    if (!entries) {
        ReportUnreadableFolder(ctx, folder);
        return;
    }
    std::map<std::string, std::string> inFolder;
    for (const DirEntry& entry : *entries)
        if (!entry.IsFolder())
            inFolder.emplace(LowerCase(entry.name), entry.name);
    std::vector<BatchEntry> plan;
    for (int r = 0; r < ctx.RowCount; ++r) {
        const SavegameEntry& row = ctx.SavegameTable[static_cast<std::size_t>(r)];
        const fs::path shot = ShotPath(ctx, row);
        if (!FileExists(shot))
            continue;
        const std::string name = NameFromCodePage(SafeShotFileName(row.LevelName, row.SaveCounter));
        const auto existing = inFolder.find(LowerCase(name));
        BatchEntry entry;
        entry.file = {shot, folder / PathFromNarrow(name), TargetRule::New};
        if (existing != inFolder.end())
            entry.file = {shot, folder / PathFromNarrow(existing->second), TargetRule::Replace};
        else
            inFolder.emplace(LowerCase(name), name); // a later row of the same name replaces this copy
        plan.push_back(std::move(entry));
    }
    BatchOptions options;
    options.progress = [&](int done) { return ctx.Progress().Step(done); };
    ctx.Progress().Begin(GetResString(kStrCopyingShots), static_cast<int>(plan.size()));
    const BatchReport report = RunBatch(plan, options);
    ctx.Progress().End();
    int count = 0;
    for (const BatchEntryReport& entry : report.entries)
        count += entry.file.Done() && report.flushed ? 1 : 0;
    std::vector<fs::path> failed = report.Failed();
    if (!report.flushed)
        for (const BatchEntryReport& entry : report.entries)
            if (entry.file.Done())
                failed.push_back(entry.file.source);
    if (!failed.empty()) {
        Refuse(ctx, WithPathList(Res(kStrShotsNotCopied, DisplayPath(folder)), failed), Icon::Exclamation);
    }
    PlaySoundEffect(ctx, 5);
    ShowMessage(ctx, Res(kStrShotsCopiedCount, count) + Quoted(folder));
}

} // namespace kb
