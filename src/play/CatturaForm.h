// The screen-shot pick-up of the main window's timer, and the capture dialog
// (Dialog_Cattura) as a form: the values of its controls, its public
// variables and its handlers.
//
// The dialog is modeless: the timer fills a form and hands it to the dialog
// service, which returns at once. The window keeps its own copy of the form
// for as long as it is open and runs the handlers below on that copy; the
// buttons that close it (Ok, Cancel) run Form_Unload themselves, and the
// window runs it when it is closed in any other way (its close box,
// shut-down).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Dialogs.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

struct CatturaForm : FormBase {
    // Combo_Slot: one item per slot from 0 up to the highest slot that holds
    // a savegame, so that an item's index is its slot number (UTF-8).
    std::vector<std::string> Combo_Slot;
    int Combo_Slot_ListIndex = -1; // the chosen item; -1 none
    // Text_Note as the widget holds it: UTF-8, a line break as "\n" (a
    // "\r\n" typed or pasted counts the same).
    std::string Text_Note;

    // The dialog's public variables.
    std::string ChosenLevelName; // code-page text; empty when none
    std::int16_t ChosenSlot = -1;
    std::int16_t ChosenSaveCounter = 0;
};

// Timer1's tick: picks a picture up from the clipboard while the pick-up is
// armed and the preference is on, and opens the capture dialog. It never
// waits for the clipboard: a picture still on its way is seen at a later
// tick.
void PickUpScreenShot(Context& ctx);

// Fills the form from the game folder's slots; called by the pick-up.
void ImpostaValori(Context& ctx, CatturaForm& form);
// The player chose the item at Combo_Slot_ListIndex.
void Combo_Slot_Click(Context& ctx, CatturaForm& form);
// Links the picture and the note to the chosen slot (and, while the slots
// hold played copies, to the archived savegame copied there), then closes.
void Pul_Ok_Click(Context& ctx, CatturaForm& form);
// Closes without writing anything.
void Pul_Annulla_Click(Context& ctx, CatturaForm& form);
// Saves the picture under a name the player chooses; the dialog stays open.
void Pul_SalvaScreenShot_Click(Context& ctx, CatturaForm& form);
// Runs on every close: the pick-up is armed again for the next picture.
void Form_Unload(Context& ctx, CatturaForm& form);

// Writes the picked-up picture as a JPEG file at path; true on success.
bool SaveClipboardAsJpeg(Context& ctx, const fs::path& path);

// The bytes of a note file for a note typed in Text_Note (UTF-8): trimmed of
// blanks, in the code page, each line break as byte 141 and line feed, and
// one final CR LF. Empty when the note is empty.
std::string CapturedNoteBytes(const std::string& typed);

} // namespace kb
