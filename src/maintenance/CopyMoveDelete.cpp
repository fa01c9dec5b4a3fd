#include "maintenance/CopyMoveDelete.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/Context.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "play/Import.h"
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
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, GetResString(move ? 268 : 259), Buttons::Ok, Icon::Critical);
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

// AskKeepTargetSavegames, with nullopt (reported) when folder can't be
// listed: its savegames would go unseen, and the copies might replace them.
std::optional<bool> KeepTargetSavegames(Context& ctx, const fs::path& folder)
{
    const std::optional<std::vector<DirEntry>> entries = ListFolderChecked(folder);
    if (!entries) {
        ReportUnreadableFolder(ctx, folder);
        return std::nullopt;
    }
    const std::string pattern = FileNameFromPath(JoinPiece({}, GetResString(309)));
    if (std::none_of(entries->begin(), entries->end(),
                     [&](const DirEntry& entry) { return entry.IsPlainFile() && WildcardMatch(pattern, entry.name); }))
        return false;
    const std::string quoted = Quoted(folder);
    if (ShowMessage(ctx, Res(310, quoted, kCR, kCR, quoted), Buttons::YesNo) == Answer::Yes)
        return true;

    // The selected savegames that already lie in the folder are what is
    // being copied: they stay, and so does a file that can't be told apart
    // from them. What is deleted comes from the listing above, which was
    // read whole.
    std::vector<fs::path> selected;
    for (int i = 0; i < ctx.SelectedCount; ++i)
        selected.push_back(SavegamePath(ctx, SelectedRow(ctx, i)));
    const std::string toDelete = FileNameFromPath(JoinPiece({}, GetResString(311)));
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
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, WithPathList(Res(1504, DisplayPath(folder)), stayed), Buttons::Ok, Icon::Exclamation);
    }
    return false;
}

} // namespace

bool AskKeepTargetSavegames(Context& ctx, const fs::path& folder)
{
    return KeepTargetSavegames(ctx, folder).value_or(false);
}

bool CopyOrMoveSelected(Context& ctx, const fs::path& folder, bool move)
{
    bool renumber = false;
    if (SelectionHasSameSlot(ctx)) {
        if (ShowMessage(ctx, Res(move ? 145 : 142, kCR), Buttons::OkCancel) == Answer::Cancel)
            return false;
        renumber = true;
    } else if (ShowMessage(ctx, GetResString(move ? 146 : 143), Buttons::YesNo) == Answer::Yes) {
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
        ShowMessage(ctx, Res(147, done) + Quoted(folder));
    } else {
        PlaySoundEffect(ctx, 5);
        ShowMessage(ctx, Res(144, done) + Quoted(folder));
    }
    return true;
}

void mnu_Delete_Click(Context& ctx)
{
    const int count = CollectSelection(ctx);
    if (count == 0) {
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, GetResString(260), Buttons::Ok, Icon::Critical);
        return;
    }
    const bool toTrash = IsOn(ctx.Prefs.DeleteToTrash);
    if (ShowMessage(ctx, Res(toTrash ? 1960 : 261, count), Buttons::YesNo) != Answer::Yes)
        return;

    std::vector<fs::path> stayed;
    // Files the trash did not take: each savegame with its note and
    // screen-shot, which stay with it until the player decides.
    std::vector<fs::path> untrashed;
    std::set<fs::path> untrashedSavegames;
    std::map<fs::path, fs::path> companionOf; // an untrashed note or screen-shot → its untrashed savegame
    int removed = 0, trashed = 0;
    ctx.Progress().Begin(GetResString(1511), count);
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
        if (ShowMessage(ctx, WithPathList(GetResString(1961), untrashed), Buttons::YesNo, Icon::Exclamation) ==
            Answer::Yes) {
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
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, WithPathList(GetResString(1506), stayed), Buttons::Ok, Icon::Exclamation);
    }
    PlaySoundEffect(ctx, 5);
    if (toTrash)
        ShowMessage(ctx, Res(1962, trashed));
    if (!toTrash || removed > 0)
        ShowMessage(ctx, Res(262, removed));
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
    ctx.Progress().Begin(GetResString(1512), static_cast<int>(plan.size()));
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
        PlaySoundEffect(ctx, 4);
        ShowMessage(ctx, WithPathList(Res(1503, DisplayPath(folder)), failed), Buttons::Ok, Icon::Exclamation);
    }
    PlaySoundEffect(ctx, 5);
    ShowMessage(ctx, Res(149, count) + Quoted(folder));
}

} // namespace kb
