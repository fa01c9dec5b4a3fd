// The reorder dialog (Dialog_Riordina) as a form: rebuilds the whole
// archive as a new tree of progressive sub-folders in save-counter order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Dialogs.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

struct RiordinaForm : FormBase {
    // Controls.
    fs::path Text_PercorsoBase; // read-only; filled by the folder chooser
    std::string Text_NomeCartelle; // UTF-8 as typed
    std::string Text_MaxSavegame; // as typed
    std::string Text_MaxPerCartella; // as typed
    bool Check_EliminaSorgente = false;
    bool Check_EliminaUguali = false;
    bool Check_NonMescolare = false;
    bool Check_CreaInfo = false;
    int ProgressBar1 = 0; // 0 to 100

    // The settings of the run, taken from the controls by their handlers.
    fs::path NewMainFolder;
    std::string NewSubfolderBaseName; // UTF-8, not trimmed
    std::int16_t NewMaxSavegameNumber = 0; // 0: not set
    std::int16_t MaxPerSubfolder = 0; // 0 or less: no cap
    bool DeleteOldArchive = false;
    bool RemoveEqualSavegames = false;
    bool KeepLevelsApart = false;
    bool CreateInfoFiles = false;

    // Called each time ProgressBar1 changes during a run, so that the window
    // can show the value and repaint while the copies go on.
    std::function<void(const RiordinaForm&)> ProgressChanged;
};

void ImpostaValori(Context& ctx, RiordinaForm& form);

void Check_CreaInfo_Click(Context& ctx, RiordinaForm& form);
void Check_EliminaSorgente_Click(Context& ctx, RiordinaForm& form);
void Check_EliminaUguali_Click(Context& ctx, RiordinaForm& form);
void Check_NonMescolare_Click(Context& ctx, RiordinaForm& form);
void Text_PercorsoBase_Change(Context& ctx, RiordinaForm& form);
void Text_NomeCartelle_Change(Context& ctx, RiordinaForm& form);
// Number fields: text that is not a number (or is outside -32768 to 32767)
// is refused with a message and the value stays; empty text gives 0.
void Text_MaxSavegame_Change(Context& ctx, RiordinaForm& form);
void Text_MaxPerCartella_Change(Context& ctx, RiordinaForm& form);
void Pul_PercorsoBase_Click(Context& ctx, RiordinaForm& form);
void Pul_CopiaShot_Click(Context& ctx, RiordinaForm& form);
void Pul_Annulla_Click(Context& ctx, RiordinaForm& form);
// The reorder run.
void Pul_Riordina_Click(Context& ctx, RiordinaForm& form);

// The order of the table's rows by save counter, smallest first, exactly as
// the exchange sort leaves it: for each position p, every later position q
// whose counter is smaller than p's is swapped with p. resorted tells
// whether anything was swapped.
std::vector<std::int16_t> ExchangeSortedOrder(const Context& ctx, bool& resorted);

// Where each position of the order goes in the new tree.
struct ReorderStep {
    std::int16_t Row = 0;
    bool Equal = false; // same level name and counter as an earlier position
    std::int16_t EqualTo = -1; // with Equal: the row of the copied savegame it equals
    int Folder = 0; // 1, 2, …; 0: not copied (equal, or in the game folder)
    int Slot = 0; // savegame number inside the sub-folder
};

struct ReorderPlan {
    std::vector<ReorderStep> Steps; // one per position of the order
    bool Resorted = false;
    int EqualCount = 0;
    int Folders = 0;
    int Savegames = 0;
};

// The whole layout of the new tree, from the table and the form's settings.
ReorderPlan PlanReorder(const Context& ctx, const RiordinaForm& form);

} // namespace kb
