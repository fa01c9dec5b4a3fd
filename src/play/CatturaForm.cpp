#include "play/CatturaForm.h"

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "platform/FileNames.h"
#include "play/GameLaunch.h"
#include "store/List.h"
#include "store/Savegame.h"

namespace kb {

namespace {

std::string PadLeft(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A file name held as code-page text, in the file system's form.
fs::path NamePath(const std::string& codePage) { return PathFromNarrow(NameFromCodePage(codePage)); }

// A file of the game folder: the one on disk when its name differs only in
// letter case, so that no second file beside it is made.
fs::path InGameFolder(const Context& ctx, const std::string& name)
{
    const fs::path path = JoinPiece(TrimPath(ctx.Archive.GameFolder), name);
    return ResolvePlainFile(path).value_or(path);
}

void Unload(Context& ctx, CatturaForm& form)
{
    form.Closed = true;
    Form_Unload(ctx, form);
}

// The table row of the savegame the chosen slot is linked to, or -1.
int LinkedRow(const Context& ctx, int slot)
{
    if (ctx.SlotsParked) {
        if (slot < ctx.PlayedCount) {
            const int row = ctx.PlayedRows[static_cast<std::size_t>(slot)];
            return row < ctx.RowCount ? row : -1;
        }
        return -1;
    }
    for (int r = 0; r < ctx.RowCount; ++r) {
        const SavegameEntry& entry = ctx.SavegameTable[static_cast<std::size_t>(r)];
        if (entry.FolderIndex == 0 && entry.SlotNumber == slot)
            return r;
    }
    return -1;
}

} // namespace

std::string CapturedNoteBytes(const std::string& typed)
{
    std::string note;
    const std::string text = Utf8ToCodePage(typed);
    note.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            note += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            note += text[i];
        }
    }
    note = Trim(note);
    if (note.empty())
        return {};
    for (char& c : note)
        if (c == '\r')
            c = kNoteBreak;
    return note + kCRLF;
}

bool SaveClipboardAsJpeg(Context& ctx, const fs::path& path) { return ctx.Clipboard().SaveAsJpeg(path); }

void PickUpScreenShot(Context& ctx)
{
    // While disarmed, or with the dialog open, the clipboard is not even
    // looked at.
    if (!ctx.CaptureArmed || !IsOn(ctx.Prefs.CaptureEnabled) || ctx.CaptureOpen)
        return;
    if (!ctx.Clipboard().HasPicture())
        return;
    ctx.CaptureArmed = false;

    const fs::path game = TrimPath(ctx.Archive.GameFolder);
    if (ctx.Archive.MaxSavegameNumber <= 0 || game.empty() || !FolderExists(game)) {
        Refuse(ctx, GetResString(kStrCapturePrefsUnset) + kCR);
        ctx.Clipboard().Clear();
        ctx.CaptureArmed = true;
        return;
    }

    // The game leaves the screen it showed when the picture was taken.
    ctx.TopWindows().SendEnter();
    CatturaForm form;
    ImpostaValori(ctx, form);
    ctx.Dialogs().ShowCattura(form);
}

void ImpostaValori(Context& ctx, CatturaForm& form)
{
    PlaySoundEffect(ctx, 6);
    ctx.CaptureOpen = true;
    form = CatturaForm{};
    form.Title = GetResString(kStrCaptureTitle);

    int gap = 0;
    int found = 0;
    int last = -1;
    for (int n = 0; n <= ctx.Archive.MaxSavegameNumber; ++n) {
        const std::optional<fs::path> file =
            ResolvePlainFile(JoinPiece(TrimPath(ctx.Archive.GameFolder), SavegameFileName(n)));
        if (!file) {
            ++gap;
            continue;
        }
        for (int empty = n - gap; empty < n; ++empty)
            form.Combo_Slot.push_back(CodePageToUtf8(Res(kStrEmptySlotItem, PadLeft(std::to_string(empty), 2))));
        gap = 0;
        const SavegameHeader header = ReadSavegameHeader(*file);
        form.Combo_Slot.push_back(CodePageToUtf8(GetResString(kStrSlotItem) + PadLeft(std::to_string(n), 2) + " -> " +
                                                 PadLeft(std::to_string(header.SaveCounter), 4) + "  " +
                                                 header.LevelName));
        ++found;
        last = n;
    }

    if (found != 1)
        return;
    form.Combo_Slot_ListIndex = last;
    Combo_Slot_Click(ctx, form);
    if (const std::optional<fs::path> note =
            ResolvePlainFile(JoinPiece(TrimPath(ctx.Archive.GameFolder), NoteFileName(last)))) {
        form.Text_Note = CodePageToUtf8(WithLineFeeds(NoteWithCRLF(NoteFileText(*note))));
    }
}

void Combo_Slot_Click(Context& ctx, CatturaForm& form)
{
    const int index = form.Combo_Slot_ListIndex;
    form.ChosenSlot =
        static_cast<std::int16_t>(index >= 0 && index < static_cast<int>(form.Combo_Slot.size()) ? index : -1);
    form.ChosenLevelName.clear();
    form.ChosenSaveCounter = 0;
    if (form.ChosenSlot < 0)
        return;
    if (const std::optional<fs::path> file =
            ResolvePlainFile(JoinPiece(TrimPath(ctx.Archive.GameFolder), SavegameFileName(form.ChosenSlot)))) {
        const SavegameHeader header = ReadSavegameHeader(*file);
        form.ChosenLevelName = header.LevelName;
        form.ChosenSaveCounter = header.SaveCounter;
    }
}

void Pul_Ok_Click(Context& ctx, CatturaForm& form)
{
    if (form.ChosenSlot == -1) {
        Refuse(ctx, GetResString(kStrNoSlotForShot));
        return;
    }
    // Before anything is written: a note the code page can't hold keeps the
    // dialog open.
    if (!StorableInCodePage(ctx, form.Text_Note))
        return;
    const int slot = form.ChosenSlot;
    // The files that were not written, though they should have been: the
    // player must not believe the picture or note linked there.
    std::vector<fs::path> unwritten;

    const fs::path shot = InGameFolder(ctx, ShotFileName(slot));
    if (!SaveClipboardAsJpeg(ctx, shot))
        ShowMessage(ctx, GetResString(kStrShotNotSaved) + DisplayPath(shot), Buttons::Ok, Icon::Critical);

    // While the slots hold played copies, the archived savegame copied into
    // the slot gets the picture and the note as well.
    const int row = LinkedRow(ctx, slot);
    const SavegameEntry* archived =
        ctx.SlotsParked && row >= 0 ? &ctx.SavegameTable[static_cast<std::size_t>(row)] : nullptr;
    if (archived && !SaveClipboardAsJpeg(ctx, ShotPath(ctx, *archived)))
        unwritten.push_back(ShotPath(ctx, *archived));

    const std::string bytes = CapturedNoteBytes(form.Text_Note);
    const std::string note = bytes.empty() ? std::string() : bytes.substr(0, bytes.size() - kCRLF.size());
    bool gameNoteWritten = false;
    bool archiveNoteWritten = false;
    if (!note.empty()) {
        const fs::path gameNote = InGameFolder(ctx, NoteFileName(slot));
        gameNoteWritten = WriteFileAtomic(gameNote, bytes);
        if (!gameNoteWritten)
            unwritten.push_back(gameNote);
        if (archived) {
            archiveNoteWritten = WriteFileAtomic(NotePath(ctx, *archived), bytes);
            if (!archiveNoteWritten)
                unwritten.push_back(NotePath(ctx, *archived));
        }
    }
    if (!unwritten.empty()) {
        Refuse(ctx, WithPathList(GetResString(kStrLinkNotWritten), unwritten));
    }

    if (!ctx.SlotsParked)
        ctx.PendingShotLink = true;

    if (row >= 0) {
        // The row's note changes only together with its file.
        if (ctx.SlotsParked ? archiveNoteWritten : gameNoteWritten)
            ctx.SavegameTable[static_cast<std::size_t>(row)].NoteText = note;
        RefreshListLine(ctx, row);
        SelectOnly(ctx, row);
    }

    ActivateGame(ctx);
    Unload(ctx, form);
}

void Pul_Annulla_Click(Context& ctx, CatturaForm& form)
{
    ActivateGame(ctx);
    Unload(ctx, form);
}

void Form_Unload(Context& ctx, CatturaForm&)
{
    ctx.CaptureOpen = false;
    ctx.Clipboard().Clear();
    ctx.CaptureArmed = true;
}

void Pul_SalvaScreenShot_Click(Context& ctx, CatturaForm& form)
{
    FileDialogRequest request;
    request.title = GetResString(kStrSaveShotTitle);
    request.filter = GetResString(kStrSaveShotFilter);
    request.initialFolder = TrimPath(ctx.Prefs.ShotFolder);
    request.askOverwrite = true;
    // The proposal lies inside the screen-shot folder, whatever the level
    // name holds, and is the name the copy of all screen-shots gives it.
    const fs::path name = NamePath(
        form.ChosenSlot != -1 ? SafeShotFileName(form.ChosenLevelName, form.ChosenSaveCounter)
                              : SafeFileName(GetResString(kStrShotBaseName) + GetResString(kStrShotSaveExtension)));
    request.fileName = request.initialFolder.empty() ? name : request.initialFolder / name;

    PlaySoundEffect(ctx, 6);
    const std::optional<fs::path> chosen = ctx.FileDialogs().SaveFile(request);
    if (!chosen || chosen->empty())
        return;
    // The preference names the folder, as everywhere else it is used.
    if (!chosen->parent_path().empty())
        ctx.Prefs.ShotFolder = chosen->parent_path();
    if (!SaveClipboardAsJpeg(ctx, *chosen))
        ShowMessage(ctx, GetResString(kStrShotNotSavedAs) + DisplayPath(*chosen), Buttons::Ok, Icon::Critical);
}

} // namespace kb
