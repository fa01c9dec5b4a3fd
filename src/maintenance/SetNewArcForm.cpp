#include "maintenance/SetNewArcForm.h"

#include <optional>
#include <vector>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "maintenance/NumberText.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"
#include "platform/FileNames.h"
#include "play/GameFinder.h"
#include "play/Play.h"
#include "store/ArchiveFile.h"

namespace kb {

namespace {

void ReportMissingField(Context& ctx, int id) { ShowMessage(ctx, GetResString(id), Buttons::Ok, Icon::Critical); }

} // namespace

bool BaseNameUsable(Context& ctx, const std::string& codePageName)
{
    if (IsSafeSubfolderBaseName(codePageName) && !IsDeviceBaseName(codePageName))
        return true;
    Refuse(ctx, Res(kStrBadSubfolderBase, CodePageToUtf8(codePageName)));
    return false;
}

void ImpostaValori(Context& ctx, SetNewArcForm& form)
{
    const ArchiveProperties& a = ctx.Archive;
    form.Label_PathArchivio = TrimPath(a.MainFolder);
    form.Label_PathTr = TrimPath(a.GameFolder);
    form.Label_TrExe = TrimPath(a.GameExePath);
    form.Text_MaxSavegame = std::to_string(a.MaxSavegameNumber);
    form.Text_nome_dir = CodePageToUtf8(Trim(a.SubfolderBaseName));
    form.Title = GetResString(kStrArchivePropertiesTitle) + DisplayPath(TrimPath(ctx.Prefs.ArchiveFilePath));
    form.DialogResult = false;
    form.Closed = false;
    PlaySoundEffect(ctx, 6);
}

void Pul_Ok_Click(Context& ctx, SetNewArcForm& form)
{
    if (Trim(form.Text_MaxSavegame).empty())
        return ReportMissingField(ctx, kStrMissingMaxSavegame);
    if (form.Label_PathArchivio.empty())
        return ReportMissingField(ctx, kStrMissingMainFolder);
    if (Trim(form.Text_nome_dir).empty())
        return ReportMissingField(ctx, kStrMissingSubfolderBase);
    if (form.Label_PathTr.empty())
        return ReportMissingField(ctx, kStrMissingGameFolder);
    if (form.Label_TrExe.empty())
        return ReportMissingField(ctx, kStrMissingGameExe);

    // A number outside the 16-bit field, a base name that can't name a
    // folder, or a path too long for its field is refused rather than
    // stored cut or wrapped.
    const std::optional<std::int16_t> max = RoundToInt16(LeadingNumber(form.Text_MaxSavegame));
    if (!max) {
        Refuse(ctx, Res(kStrNotAnInt16, Trim(form.Text_MaxSavegame)));
        return;
    }
    if (!StorableInCodePage(ctx, Trim(form.Text_nome_dir)))
        return;
    const std::string baseName = Utf8ToCodePage(Trim(form.Text_nome_dir));
    if (!BaseNameUsable(ctx, baseName))
        return;
    for (const fs::path* path : {&form.Label_PathArchivio, &form.Label_PathTr, &form.Label_TrExe})
        if (!CheckPathField(ctx, *path, GetResString(kStrPathNotStored)))
            return;

    ArchiveProperties& a = ctx.Archive;
    a.MainFolder = form.Label_PathArchivio;
    a.SubfolderBaseName = baseName;
    a.MaxSavegameNumber = *max;
    a.GameFolder = form.Label_PathTr;
    a.GameExePath = form.Label_TrExe;
    ctx.ArchiveChanged = true;
    form.DialogResult = true;
    form.Closed = true;
}

void Pul_Cancel_Click(Context&, SetNewArcForm& form)
{
    form.DialogResult = false;
    form.Closed = true;
}

void pul_sfoglia_dir_Click(Context& ctx, SetNewArcForm& form)
{
    if (ctx.Dialogs().ChooseFolder(ctx, {kGetDirMainFolder, form.Label_PathArchivio, {}, {}}))
        form.Label_PathArchivio = ctx.ChosenFolder;
}

void pul_sfoglia_tr_Click(Context& ctx, SetNewArcForm& form)
{
    // The games found on this computer come first, with the folder chooser
    // one button away; with none found, the chooser opens at once.
    std::vector<GameCandidate> games = FindGames(ctx.GameLocations());
    if (!games.empty()) {
        GiocoForm finder;
        ImpostaValori(ctx, finder, std::move(games), true);
        ctx.Dialogs().ShowGioco(finder);
        if (finder.Chosen >= 0) {
            const GameCandidate& game = finder.Candidates[static_cast<std::size_t>(finder.Chosen)];
            // As the chooser does for a game folder: the parked savegames
            // go back to the old one first.
            if (game.SaveFolder.native() != TrimPath(ctx.Archive.GameFolder).native())
                RestoreParkedSlots(ctx);
            ctx.ArchiveChanged = true;
            form.Label_PathTr = game.SaveFolder;
            form.Label_TrExe = game.GameExePath;
            return;
        }
        if (!finder.OtherFolder)
            return;
    }
    // At OK, before another game folder is chosen, the parked savegames go
    // back to the one they came from; the archive has changed.
    const auto putBackParked = [](Context& c, const fs::path&) {
        if (c.ChosenFolder.native() != TrimPath(c.Archive.GameFolder).native())
            RestoreParkedSlots(c);
        c.ArchiveChanged = true;
        return true;
    };
    if (ctx.Dialogs().ChooseFolder(ctx, {kGetDirGameFolder, form.Label_PathTr, {}, putBackParked}))
        form.Label_PathTr = ctx.ChosenFolder;
}

void pul_sfoglia_nome_tomb_Click(Context& ctx, SetNewArcForm& form)
{
    PlaySoundEffect(ctx, 6);
    FileDialogRequest request;
    request.title = GetResString(kStrChooseGameExeTitle);
    request.initialFolder = form.Label_PathTr;
    request.filter = GetResString(kStrGameExeFilter);
    const std::optional<fs::path> chosen = ctx.FileDialogs().OpenFile(request);
    if (chosen && !chosen->empty())
        form.Label_TrExe = *chosen;
}

bool RunArchivePropertiesDialog(Context& ctx)
{
    SetNewArcForm form;
    ImpostaValori(ctx, form);
    ctx.Dialogs().ShowSetNewArc(form);
    return form.DialogResult;
}

} // namespace kb
