#include "maintenance/FolderChooserForm.h"

#include "base/Context.h"
#include "base/Strings.h"
#include "platform/FileHelpers.h"
#include "play/Play.h"

namespace kb {

void ImpostaValori(Context& ctx, GetDirForm& form)
{
    PlaySoundEffect(ctx, 6);
    form.DialogResult = false;
    form.Closed = false;
    fs::path start;
    switch (ctx.GetDirMode) {
    case kGetDirMainFolder:
        form.Title = GetResString(131);
        start = form.StartFolder;
        break;
    case kGetDirGameFolder:
        form.Title = GetResString(132);
        start = form.StartFolder;
        break;
    case kGetDirCopy:
        form.Title = GetResString(134);
        break;
    case kGetDirMove:
        form.Title = GetResString(135);
        break;
    case kGetDirNewArchive:
        form.Title = GetResString(136);
        start = TrimPath(ctx.Archive.MainFolder);
        break;
    case kGetDirShots:
        form.Title = GetResString(137);
        start = TrimPath(ctx.Prefs.ShotFolder);
        break;
    default:
        break;
    }
    std::error_code ec;
    if (start.empty() || !FolderExists(start))
        start = fs::current_path(ec);
    form.OpenFolder = start;
}

void OKButton_Click(Context& ctx, GetDirForm& form)
{
    ctx.ChosenFolder = form.OpenFolder;
    if (ctx.GetDirMode == kGetDirGameFolder) {
        // The parked savegames go back to the game folder they came from
        // before another one is chosen.
        if (ctx.ChosenFolder.native() != TrimPath(ctx.Archive.GameFolder).native())
            RestoreParkedSlots(ctx);
        ctx.ArchiveChanged = true;
    }
    form.DialogResult = true;
    form.Closed = true;
}

void CancelButton_Click(Context&, GetDirForm& form)
{
    form.DialogResult = false;
    form.Closed = true;
}

bool RunFolderChooser(Context& ctx, std::int16_t mode, const fs::path& startFolder)
{
    ctx.GetDirMode = mode;
    GetDirForm form;
    form.StartFolder = startFolder;
    ImpostaValori(ctx, form);
    ctx.Dialogs().ShowGetDir(form);
    return form.DialogResult;
}

bool RunFolderChooserTitled(Context& ctx, std::int16_t mode, const std::string& title)
{
    ctx.GetDirMode = mode;
    GetDirForm form;
    ImpostaValori(ctx, form);
    form.Title = title;
    ctx.Dialogs().ShowGetDir(form);
    return form.DialogResult;
}

} // namespace kb
