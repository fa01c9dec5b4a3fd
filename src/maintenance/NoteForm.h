// The savegame properties dialog (Dialog_Note) as a form: one savegame's
// note, its save counter inside the savegame file, and its screen-shot.
// Savegames ▸ Properties and the Change button open it when exactly one
// savegame is selected.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/Dialogs.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

struct NoteForm : FormBase {
    std::string Text_Path; // the savegame file, UTF-8
    std::string Text_Livello; // counter and level name, UTF-8
    std::string Text_NuovoNSalvataggio; // the counter, as typed
    // The note, UTF-8. Line breaks are CR LF; a lone LF (what a Qt text
    // field gives for Enter) counts as CR LF too.
    std::string Text_Commento;
    fs::path Label_ScreenShot; // the linked screen-shot; empty when none
    bool Check_EliminaShot = false;
    // What the game will make of the savegame, UTF-8; empty when it loads it.
    std::string Label_Avviso;
    int Row = -1; // the table row shown: the selected one at opening
    // The counter as the game reads it (32 bits) when the dialog opened, and
    // whether its bits above the low 16 are set.
    std::int32_t FileCounter = 0;
    bool CounterHighBits = false;
};

void ImpostaValori(Context& ctx, NoteForm& form);
// Writes the note file, removes the screen-shot when asked, writes a
// changed counter into the savegame file, refreshes the row's list line
// and closes. A changed counter out of range is refused first: nothing is
// written and the dialog stays open.
void Pul_Ok_Click(Context& ctx, NoteForm& form);
void Pul_Annulla_Click(Context& ctx, NoteForm& form);
// Copies a chosen JPEG over the savegame's screen-shot at once.
void Pul_SfogliaScreen_Click(Context& ctx, NoteForm& form);

// Fills the form from the selected savegame and shows the dialog.
void RunSavegamePropertiesDialog(Context& ctx);

// The counter field read as every number field is (WholeNumber), the
// nearest whole number taken (halves to the even one). NotANumber for
// anything else; OutOfRange for a number outside 0 to kMaxSaveCounter: the
// game counts up from 1, and the program keeps the counter in 16 bits.
inline constexpr int kMaxSaveCounter = 32767;
struct CounterText {
    enum Kind { NotANumber, OutOfRange, Value } kind = NotANumber;
    std::int16_t value = 0; // Value only
    double whole = 0; // the whole number typed, in range or not
};
CounterText ParseCounterText(const std::string& text);

// The bytes of a note file for a note as typed (UTF-8): the text in the
// code page with its line breaks as CR LF, followed by one CR LF.
std::string NoteFileBytes(const std::string& typed);

} // namespace kb
