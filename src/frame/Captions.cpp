#include "frame/Captions.h"

#include "base/Strings.h"
#include "base/Views.h"

namespace kb {

const std::vector<CaptionEntry>& CaptionTable()
{
    static const std::vector<CaptionEntry> table = {
        {"Dialog_Cattura", "", 101, false},
        {"Dialog_Cattura", "Frame2", 102, false},
        {"Dialog_Cattura", "Pul_Annulla", 103, false},
        {"Dialog_Cattura", "Pul_Ok", 104, false},
        {"Dialog_Cattura", "Pul_SalvaScreenShot", 105, false},
        {"Dialog_Cattura", "Label1", 106, false},
        {"Dialog_Cerca", "", 116, false},
        {"Dialog_Cerca", "Frame2", 117, false},
        {"Dialog_Cerca", "Check_ConScreenShot", 118, false},
        {"Dialog_Cerca", "Check_ConNote", 119, false},
        {"Dialog_Cerca", "Pul_Annulla", 120, false},
        {"Dialog_Cerca", "Pul_Cerca", 121, false},
        {"Dialog_Cerca", "Frame1", 122, false},
        {"Dialog_Cerca", "Check_Note", 123, false},
        {"Dialog_Cerca", "Check_NomeLivello", 124, false},
        {"Dialog_Cerca", "Label1", 125, false},
        {"Dialog_GetDir", "", 127, false},
        {"Dialog_GetDir", "Pul_NuovaCartella", 128, false},
        {"Dialog_GetDir", "CancelButton", 129, false},
        {"Dialog_GetDir", "OKButton", 130, false},
        {"Dialog_Note", "", 152, false},
        {"Dialog_Note", "Frame2", 153, false},
        {"Dialog_Note", "Pul_SfogliaScreen", 154, false},
        {"Dialog_Note", "Check_EliminaShot", 155, false},
        {"Dialog_Note", "Pul_Annulla", 156, false},
        {"Dialog_Note", "Pul_Ok", 157, false},
        {"Dialog_Note", "Frame1", 158, false},
        {"Dialog_Note", "Label3", 159, false},
        {"Dialog_Note", "Label2", 160, false},
        {"Dialog_Note", "Label1", 161, false},
        {"Dialog_Pref", "", 166, false},
        {"Dialog_Pref", "Pul_Sfoglia", 167, false},
        {"Dialog_Pref", "Pul_Annulla", 168, false},
        {"Dialog_Pref", "Pul_Ok", 169, false},
        {"Dialog_Pref", "Check_Suoni", 170, false},
        {"Dialog_Pref", "Check_AvvioAutomatico", 171, false},
        {"Dialog_Pref", "Check_TutteLeDir", 172, false},
        {"Dialog_Pref", "Label1", 173, false},
        {"Dialog_Pref", "Check_Cestino", 1963, false},
        {"Dialog_Pref", "Check_ImportaUscita", 1964, false},
        {"Dialog_Pref", "Check_ImportaSubito", 1965, false},
        {"Dialog_Riordina", "", 175, false},
        {"Dialog_Riordina", "Pul_CopiaShot", 176, false},
        {"Dialog_Riordina", "Pul_Annulla", 177, false},
        {"Dialog_Riordina", "Pul_Riordina", 178, false},
        {"Dialog_Riordina", "Frame3", 179, false},
        {"Dialog_Riordina", "Check_CreaInfo", 180, false},
        {"Dialog_Riordina", "Check_NonMescolare", 181, false},
        {"Dialog_Riordina", "Check_EliminaUguali", 182, false},
        {"Dialog_Riordina", "Check_EliminaSorgente", 183, false},
        {"Dialog_Riordina", "Label3", 184, false},
        {"Dialog_Riordina", "Label3", 185, true},
        {"Dialog_Riordina", "Frame1", 186, false},
        {"Dialog_Riordina", "Pul_PercorsoBase", 187, false},
        {"Dialog_Riordina", "Label9", 188, false},
        {"Dialog_Riordina", "Label2", 189, false},
        {"Dialog_Riordina", "Label1", 190, false},
        {"Dialog_SetNewArc", "", 201, false},
        {"Dialog_SetNewArc", "Pul_Cancel", 202, false},
        {"Dialog_SetNewArc", "Pul_Ok", 203, false},
        {"Dialog_SetNewArc", "pul_sfoglia_nome_tomb", 204, false},
        {"Dialog_SetNewArc", "pul_sfoglia_nome_tomb", 205, true},
        {"Dialog_SetNewArc", "pul_sfoglia_tr", 206, false},
        {"Dialog_SetNewArc", "pul_sfoglia_tr", 207, true},
        {"Dialog_SetNewArc", "pul_sfoglia_dir", 208, false},
        {"Dialog_SetNewArc", "pul_sfoglia_dir", 209, true},
        {"Dialog_SetNewArc", "Label3", 210, false},
        {"Dialog_SetNewArc", "Label3", 211, true},
        {"Dialog_SetNewArc", "Label7", 212, false},
        {"Dialog_SetNewArc", "Label2", 213, false},
        {"Dialog_SetNewArc", "Label1", 214, false},
        {"Dialog_SetNewArc", "Label9", 215, false},
        {"Dialog_ScreenShot", "", 224, false},
        {"Dialog_Gioco", "", 2100, false},
        {"Dialog_Gioco", "Pul_Ok", 2106, false},
        {"Dialog_Gioco", "Pul_Sfoglia", 2107, false},
        {"Dialog_Gioco", "Pul_Annulla", 2108, false},
        {"Principale", "", 225, false},
        {"Principale", "Pul_StartTomb", 226, false},
        {"Principale", "Pul_StartTomb", 227, true},
        {"Principale", "Pul_Play", 228, false},
        {"Principale", "Pul_Play", 229, true},
        {"Principale", "Pul_CambiaProp", 230, false},
        {"Principale", "Pul_Zoom", 231, false},
        {"Principale", "Pul_Cerca", 232, false},
        {"Principale", "Label6", 233, false},
        {"Principale", "Label5", 234, false},
        {"Principale", "Label4", 235, false},
        {"Principale", "mnu_File", 236, false},
        {"Principale", "mnu_New", 237, false},
        {"Principale", "mnu_Load", 238, false},
        {"Principale", "mnu_Save", 239, false},
        {"Principale", "mnu_SaveAs", 240, false},
        {"Principale", "mnu_Exit", 241, false},
        {"Principale", "mnu_Savegames", 242, false},
        {"Principale", "mnu_Archivia", 243, false},
        {"Principale", "mnu_Find", 244, false},
        {"Principale", "mnu_Examine", 245, false},
        {"Principale", "mnu_PropSavegame", 246, false},
        {"Principale", "mnu_Copy", 247, false},
        {"Principale", "mnu_Move", 248, false},
        {"Principale", "mnu_Delete", 249, false},
        {"Principale", "mnu_Tools", 250, false},
        {"Principale", "mnu_Reorder", 251, false},
        {"Principale", "mnu_Scansione", 252, false},
        {"Principale", "mnu_Preference", 253, false},
        {"Principale", "mnu_PrefArchive", 254, false},
        {"Principale", "mnu_PrefManager", 255, false},
        {"Principale", "mnu_Help", 256, false},
        {"Principale", "mnu_ShowHelp", 257, false},
    };
    return table;
}

void ApplyCaptions(CaptionSink& sink, const std::string& windowName)
{
    for (const CaptionEntry& e : CaptionTable()) {
        if (!windowName.empty() && windowName != e.window)
            continue;
        const std::string text = GetResString(e.id);
        if (e.toolTip)
            sink.SetToolTip(e.window, e.control, text);
        else
            sink.SetCaption(e.window, e.control, text);
    }
}

} // namespace kb
