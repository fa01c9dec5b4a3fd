#include "maintenance/NoteForm.h"

#include <cmath>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "maintenance/NumberText.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "store/List.h"
#include "store/Savegame.h"

namespace kb {

namespace {

// A counter as the dialog shows it: one blank before a number without sign.
std::string CounterShown(std::int32_t counter)
{
    return counter < 0 ? std::to_string(counter) : " " + std::to_string(counter);
}

SavegameEntry* FormRow(Context& ctx, const NoteForm& form)
{
    if (form.Row < 0 || form.Row >= ctx.RowCount)
        return nullptr;
    return &ctx.SavegameTable[static_cast<std::size_t>(form.Row)];
}

// Writes the note file; the row takes the note only once the file holds it.
void SaveNote(Context& ctx, SavegameEntry& row, const std::string& typed)
{
    const std::string bytes = NoteFileBytes(typed);
    const fs::path note = NotePath(ctx, row);
    if (note.empty() || !WriteFileAtomic(note, bytes)) {
        Refuse(ctx, Res(kStrNoteNotWritten, DisplayPath(note)));
        return;
    }
    // The table keeps what a scan would read of it.
    row.NoteText = NoteTextFromFileStart(bytes.substr(0, kNoteReadMax + 1), row.NoteCut);
}

void RemoveShot(Context& ctx, const SavegameEntry& row)
{
    const fs::path shot = ShotPath(ctx, row);
    if (!FileExists(shot)) {
        ShowMessage(ctx, GetResString(kStrNoLinkedShot), Buttons::Ok, Icon::None);
        return;
    }
    if (!DeleteFileForced(shot) || FileExists(shot)) {
        Refuse(ctx, Res(kStrShotNotDeleted, DisplayPath(shot)));
    }
}

// Writes a changed counter; the row keeps the value the file holds. When
// the game's 32-bit field has bits above the 16 the program keeps, they are
// cleared, so that the game reads the value typed.
void SaveCounter(Context& ctx, const NoteForm& form, SavegameEntry& row, std::int16_t value)
{
    const fs::path savegame = SavegamePath(ctx, row);
    const CounterWrite written = WriteSaveCounter(savegame, value, form.CounterHighBits);
    if (written == CounterWrite::Written) {
        row.SaveCounter = value;
        return;
    }
    PlaySoundEffect(ctx, 4);
    if (written == CounterWrite::TooShort) {
        ShowMessage(ctx, Res(kStrNoCounter, DisplayPath(savegame)), Buttons::Ok, Icon::Critical);
        return;
    }
    // A write that failed half-way may have left either value.
    const SavegameHeader header = ReadSavegameHeader(savegame);
    if (header.Complete)
        row.SaveCounter = header.SaveCounter;
    ShowMessage(ctx, Res(kStrCounterNotWritten, DisplayPath(savegame)), Buttons::Ok, Icon::Critical);
}

} // namespace

CounterText ParseCounterText(const std::string& text)
{
    CounterText result;
    const std::optional<double> number = WholeNumber(text);
    if (!number)
        return result;
    result.whole = std::nearbyint(*number); // halves to the even neighbour
    if (!(result.whole >= 0 && result.whole <= kMaxSaveCounter)) {
        result.kind = CounterText::OutOfRange;
        return result;
    }
    result.kind = CounterText::Value;
    result.value = static_cast<std::int16_t>(result.whole);
    return result;
}

std::string NoteFileBytes(const std::string& typed)
{
    std::string withBreaks;
    withBreaks.reserve(typed.size() + 8);
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '\n' && (i == 0 || typed[i - 1] != '\r'))
            withBreaks += '\r';
        withBreaks += typed[i];
    }
    return Utf8ToCodePage(withBreaks) + "\r\n";
}

void ImpostaValori(Context& ctx, NoteForm& form)
{
    PlaySoundEffect(ctx, 6);
    form.Title = GetResString(kStrSavegamePropertiesTitle);
    form.Closed = false;
    form.Check_EliminaShot = false;
    form.Row = ctx.SelectedCount > 0 ? ctx.SelectedRows[0] : -1;
    const SavegameEntry* row = FormRow(ctx, form);
    if (row == nullptr)
        return;
    // A note longer than the table keeps is read whole here, so that Ok
    // writes all of it back.
    std::string note = row->NoteText;
    if (row->NoteCut)
        if (std::optional<std::string> whole = ReadFileBytes(NotePath(ctx, *row)))
            note = NoteTextFromFileBytes(std::move(*whole));
    form.Text_Commento = CodePageToUtf8(NoteWithCRLF(std::move(note)));
    form.Text_Path = DisplayPath(SavegamePath(ctx, *row));
    // The counter as the game reads it, all 32 bits, when the file holds
    // them; the list shows the low 16.
    const std::optional<std::int32_t> counter = ReadSaveCounter32(SavegamePath(ctx, *row));
    form.FileCounter = counter.value_or(row->SaveCounter);
    form.CounterHighBits = counter && (static_cast<std::uint32_t>(*counter) >> 16) != 0;
    form.Text_Livello = CounterShown(form.FileCounter) + "  " + CodePageToUtf8(row->LevelName);
    form.Text_NuovoNSalvataggio = CounterShown(form.FileCounter);
    form.Label_Avviso = CheckText(RowCheck(ctx, form.Row));
    const fs::path shot = ShotPath(ctx, *row);
    form.Label_ScreenShot = FileExists(shot) ? shot : fs::path();
}

void Pul_Ok_Click(Context& ctx, NoteForm& form)
{
    SavegameEntry* row = FormRow(ctx, form);
    if (row == nullptr) {
        form.Closed = true;
        return;
    }
    const CounterText counter = ParseCounterText(form.Text_NuovoNSalvataggio);
    // The counter as shown, unchanged, is never written (nor refused).
    const bool changed = counter.kind != CounterText::NotANumber && counter.whole != form.FileCounter;
    if (changed && counter.kind == CounterText::OutOfRange) {
        Refuse(ctx, Res(kStrCounterOutOfRange, Trim(form.Text_NuovoNSalvataggio), kCRLF), Icon::Exclamation);
        return;
    }
    // A note the code page can't hold is not written changed: the dialog
    // stays open and nothing else is done either.
    if (!StorableInCodePage(ctx, form.Text_Commento))
        return;
    SaveNote(ctx, *row, form.Text_Commento);
    if (form.Check_EliminaShot)
        RemoveShot(ctx, *row);
    if (changed)
        SaveCounter(ctx, form, *row, counter.value);
    RefreshListLine(ctx, form.Row);
    ctx.ArchiveChanged = true;
    form.Closed = true;
    SelectOnly(ctx, form.Row);
}

void Pul_Annulla_Click(Context&, NoteForm& form) { form.Closed = true; }

void Pul_SfogliaScreen_Click(Context& ctx, NoteForm& form)
{
    const SavegameEntry* row = FormRow(ctx, form);
    if (row == nullptr)
        return;
    const fs::path target = ShotPath(ctx, *row);
    FileDialogRequest request;
    request.title = GetResString(kStrChooseShotTitle);
    request.filter = GetResString(kStrShotFileFilter);
    request.initialFolder = TrimPath(ctx.Prefs.ShotFolder);
    const std::optional<fs::path> chosen = ctx.FileDialogs().OpenFile(request);
    if (!chosen)
        return;
    // The savegame's own screen-shot chosen again: it stays as it is.
    if (!target.empty() && SameFileChecked(*chosen, target).value_or(false)) {
        form.Label_ScreenShot = target;
        return;
    }
    if (target.empty() || !CopyFileOver(*chosen, target)) {
        ShowMessage(ctx, Res(kStrShotNotCopied, DisplayPath(*chosen)) + DisplayPath(target), Buttons::Ok,
                    Icon::Critical);
        return;
    }
    form.Label_ScreenShot = target;
}

void RunSavegamePropertiesDialog(Context& ctx)
{
    NoteForm form;
    ImpostaValori(ctx, form);
    if (form.Row < 0)
        return;
    ctx.Dialogs().ShowNote(form);
}

} // namespace kb
