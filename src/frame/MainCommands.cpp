#include "frame/MainCommands.h"

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "frame/PrefForm.h"
#include "maintenance/SetNewArcForm.h"
#include "maintenance/RiordinaForm.h"
#include "maintenance/CercaForm.h"
#include "maintenance/NoteForm.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "store/List.h"
#include "store/Scan.h"

namespace kb {

void mnu_ShowHelp_Click(Context& ctx)
{
    const fs::path named = JoinPiece(ctx.ProgramFolder, GetResString(kStrHelpFile));
    // The file in whatever letter case it has on disk.
    const std::optional<fs::path> found = ResolvePlainFile(named);
    if (!found) {
        ShowMessage(ctx, GetResString(kStrHelpFileMissing) + DisplayPath(named), Buttons::Ok, Icon::Critical);
        return;
    }
    const fs::path& help = *found;
    if (ctx.Shell().OpenDocument(help, "", false, {}))
        return;
    // No program took it (none is set for text files, or it failed): the
    // program shows the text itself, so that the player sees it all the same.
    std::optional<HelpForm> form = ReadHelpForm(help);
    if (!form || !ctx.Dialogs().ShowHelp(*form))
        ShowMessage(ctx, Res(kStrHelpUnopened, DisplayPath(help)), Buttons::Ok, Icon::Critical);
}

std::optional<HelpForm> ReadHelpForm(const fs::path& help)
{
    const std::optional<std::string> bytes = ReadFileBytes(help, kMaxHelpBytes + 1);
    if (!bytes || bytes->size() > kMaxHelpBytes)
        return std::nullopt;
    HelpForm form;
    form.Title = Res(kStrHelpTitle, DisplayPath(help.filename()));
    form.Text_Help = CodePageToUtf8(*bytes);
    return form;
}

void mnu_PropSavegame_Click(Context& ctx)
{
    if (CollectSelection(ctx) == 1) {
        RunSavegamePropertiesDialog(ctx);
        return;
    }
    Refuse(ctx, GetResString(kStrSelectOneSavegame));
}

void Pul_Cerca_Click(Context& ctx)
{
    if (ctx.RowCount > 0) {
        RunFindDialog(ctx);
        return;
    }
    Refuse(ctx, Res(kStrArchiveEmpty, kCR));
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
