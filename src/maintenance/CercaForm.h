// Find (Dialog_Cerca) as a form, the found list it leaves behind, and the
// main window's « and » buttons that step through that list.
#pragma once

#include <string>

#include "base/Dialogs.h"

namespace kb {

struct Context;

struct CercaForm : FormBase {
    std::string Text_Cerca; // the search text, UTF-8
    // The two text options; their clicks store them in the preferences.
    bool Check_NomeLivello = false;
    bool Check_Note = false;
    // The two file options: the dialog's own, unchecked at every opening.
    bool Check_ConNote = false;
    bool Check_ConScreenShot = false;
};

void ImpostaValori(Context& ctx, CercaForm& form);
void Check_NomeLivello_Click(Context& ctx, CercaForm& form);
void Check_Note_Click(Context& ctx, CercaForm& form);
// Fills the found list. With a match it closes the dialog and shows the
// first one; without, it says so and leaves the dialog open.
void Pul_Cerca_Click(Context& ctx, CercaForm& form);
void Pul_Annulla_Click(Context& ctx, CercaForm& form);

// Fills the form and shows the dialog.
void RunFindDialog(Context& ctx);

// What a search looks for.
struct FindRequest {
    std::string Text; // code-page text; empty: every savegame passes the text test
    bool InLevelName = true;
    bool InNotes = true;
    bool WithNoteFile = false;
    bool WithShotFile = false;
};
// Fills FoundList with the matching rows in table order and returns
// FoundCount. Letter case is folded in the code page. The file options look
// at the disk now: each folder is listed once, and names match without
// regard to case, as a directory search matches them.
int FindSavegames(Context& ctx, const FindRequest& request);

// Selects the found savegame at FoundPosition and shows " position/count".
void ShowFoundSavegame(Context& ctx);
// « and »: the previous and next found savegame; sound 4 at either end and
// when there is no found list.
void Pul_Precedente_Click(Context& ctx);
void Pul_Seguente_Click(Context& ctx);

} // namespace kb
