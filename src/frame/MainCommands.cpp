#include "frame/MainCommands.h"

#include "base/Context.h"
#include "base/Strings.h"
#include "frame/PrefForm.h"
#include "maintenance/ArchivePropertiesForm.h"
#include "maintenance/ReorderForm.h"
#include "maintenance/CercaForm.h"
#include "maintenance/NoteForm.h"
#include "platform/FileHelpers.h"
#include "store/List.h"
#include "store/Scan.h"

namespace kb {

void mnu_ShowHelp_Click(Context& ctx)
{
    const fs::path named = JoinPiece(ctx.ProgramFolder, GetResString(272));
    // The file in whatever letter case it has on disk.
    const std::optional<fs::path> found = ResolvePlainFile(named);
    if (!found) {
        ShowMessage(ctx, GetResString(273) + DisplayPath(named), Buttons::Ok, Icon::Critical);
        return;
    }
    const fs::path& help = *found;
    // Without a program to show it the player would see nothing at all.
    if (!ctx.Shell().OpenDocument(help, "", false, {}))
        ShowMessage(ctx, Res(1201, DisplayPath(help)), Buttons::Ok, Icon::Critical);
}

void mnu_PropSavegame_Click(Context& ctx)
{
    if (CollectSelection(ctx) == 1) {
        RunSavegamePropertiesDialog(ctx);
        return;
    }
    PlaySoundEffect(ctx, 4);
    ShowMessage(ctx, GetResString(271), Buttons::Ok, Icon::Critical);
}

void Pul_Cerca_Click(Context& ctx)
{
    if (ctx.RowCount > 0) {
        RunFindDialog(ctx);
        return;
    }
    PlaySoundEffect(ctx, 4);
    ShowMessage(ctx, Res(274, kCR), Buttons::Ok, Icon::Critical);
}

void mnu_Scansione_Click(Context& ctx)
{
    ScanArchive(ctx);
    ctx.ArchiveChanged = true;
}

void mnu_PrefArchive_Click(Context& ctx) { RunArchivePropertiesDialog(ctx); }

void mnu_PrefManager_Click(Context& ctx)
{
    PrefForm form;
    ImpostaValori(ctx, form);
    ctx.Dialogs().ShowPref(form);
}

void mnu_Reorder_Click(Context& ctx)
{
    RiordinaForm form;
    ImpostaValori(ctx, form);
    ctx.Dialogs().ShowRiordina(form);
}

} // namespace kb
