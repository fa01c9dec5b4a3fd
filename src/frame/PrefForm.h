// The preferences dialog (Dialog_Pref) as a form: the program-wide
// settings. The on/off settings are stored by Ok; the screen-shot folder is
// stored the moment Browse returns one.
#pragma once

#include <filesystem>

#include "base/Dialogs.h"

namespace kb {

namespace fs = std::filesystem;
struct Context;

struct PrefForm : FormBase {
    bool Check_TutteLeDir = false; // AllSubfolders
    bool Check_AvvioAutomatico = false; // CaptureEnabled
    bool Check_Suoni = false; // SoundEnabled
    bool Check_Cestino = false; // DeleteToTrash
    bool Check_ImportaUscita = false; // ImportAtGameExit
    bool Check_ImportaSubito = false; // ImportAtGameExitUnasked (used with Check_ImportaUscita)
    fs::path Label_DirScreenShot; // ShotFolder, display only
};

void ImpostaValori(Context& ctx, PrefForm& form);
void Pul_Ok_Click(Context& ctx, PrefForm& form);
void Pul_Annulla_Click(Context& ctx, PrefForm& form);
// Opens the folder chooser so that it only hands back a folder.
void Pul_Sfoglia_Click(Context& ctx, PrefForm& form);

} // namespace kb
