#include "frame/PrefForm.h"

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "maintenance/SetNewArcForm.h"
#include "platform/FileHelpers.h"
#include "store/ArchiveFile.h"

namespace kb {

void ImpostaValori(Context& ctx, PrefForm& form)
{
    form.Check_AvvioAutomatico = IsOn(ctx.Prefs.CaptureEnabled);
    form.Check_TutteLeDir = IsOn(ctx.Prefs.AllSubfolders);
    form.Check_Suoni = IsOn(ctx.Prefs.SoundEnabled);
    form.Check_Cestino = IsOn(ctx.Prefs.DeleteToTrash);
    form.Check_ImportaUscita = IsOn(ctx.Prefs.ImportAtGameExit);
    form.Check_ImportaSubito = IsOn(ctx.Prefs.ImportAtGameExitUnasked);
    form.Label_DirScreenShot = TrimPath(ctx.Prefs.ShotFolder);
    form.Closed = false;
    PlaySoundEffect(ctx, 6);
}

void Pul_Ok_Click(Context& ctx, PrefForm& form)
{
    ctx.Prefs.AllSubfolders = Flag(form.Check_TutteLeDir);
    ctx.Prefs.CaptureEnabled = Flag(form.Check_AvvioAutomatico);
    ctx.Prefs.SoundEnabled = Flag(form.Check_Suoni);
    ctx.Prefs.DeleteToTrash = Flag(form.Check_Cestino);
    ctx.Prefs.ImportAtGameExit = Flag(form.Check_ImportaUscita);
    ctx.Prefs.ImportAtGameExitUnasked = Flag(form.Check_ImportaSubito);
    form.Closed = true;
}

void Pul_Annulla_Click(Context&, PrefForm& form) { form.Closed = true; }

void Pul_Sfoglia_Click(Context& ctx, PrefForm& form)
{
    // Mode 0: whatever opened the chooser last, its OK now only returns the
    // folder.
    if (!ctx.Dialogs().ChooseFolder(ctx, {kGetDirPlain, {}, GetResString(kStrChooseShotFolderTitle), {}}))
        return;
    if (!CheckPathField(ctx, ctx.ChosenFolder, GetResString(kStrPathNotStored)))
        return;
    ctx.Prefs.ShotFolder = ctx.ChosenFolder;
    form.Label_DirScreenShot = ctx.ChosenFolder;
}

} // namespace kb
