#include "maintenance/ArchivePropertiesForm.h"

#include "base/Context.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"

namespace kb {

void ImpostaValori(Context& ctx, SetNewArcForm& form)
{
    const ArchiveProperties& a = ctx.Archive;
    form.Label_PathArchivio = TrimPath(a.MainFolder);
    form.Label_PathTr = TrimPath(a.GameFolder);
    form.Label_TrExe = TrimPath(a.GameExePath);
    form.Text_MaxSavegame = std::to_string(a.MaxSavegameNumber);
    form.Text_nome_dir = CodePageToUtf8(Trim(a.SubfolderBaseName));
    form.Title = GetResString(216) + DisplayPath(TrimPath(ctx.Prefs.ArchiveFilePath));
    form.DialogResult = false;
    form.Closed = false;
    PlaySoundEffect(ctx, 6);
}

bool RunArchivePropertiesDialog(Context& ctx)
{
    SetNewArcForm form;
    ImpostaValori(ctx, form);
    ctx.Dialogs().ShowSetNewArc(form);
    return form.DialogResult;
}

} // namespace kb
