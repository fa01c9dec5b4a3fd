#include "frame/FileMenu.h"

#include <optional>

#include "base/Context.h"
#include "base/StringIds.h"
#include "base/Strings.h"
#include "maintenance/SetNewArcForm.h"
#include "platform/FileHelpers.h"
#include "play/GameFinder.h"
#include "play/Import.h"
#include "play/Play.h"
#include "store/ArchiveFile.h"
#include "store/Scan.h"

namespace kb {

namespace {

// File ▸ New, with the new-archive defaults or, for a game found on this
// computer, its folders proposed: its save folder, its tomb4.exe, and a main
// folder beside the save folder. Nothing is created before Ok.
void NewArchive(Context& ctx, const GameCandidate* game)
{
    AutoSaveArchive(ctx);
    const ArchiveProperties keptRecord = ctx.Archive;
    const fs::path keptPath = TrimPath(ctx.Prefs.ArchiveFilePath);

    ctx.Archive = ArchiveProperties{};
    ctx.Archive.SubfolderBaseName = GetResString(kStrNewSubfolderBaseName);
    ctx.Prefs.ArchiveFilePath = JoinPiece(ctx.ProgramFolder, GetResString(kStrNewArchiveFile));
    if (game != nullptr) {
        ctx.Archive.GameFolder = game->SaveFolder;
        ctx.Archive.GameExePath = game->GameExePath;
        ctx.Archive.MainFolder = game->SaveFolder.parent_path() / PathFromUtf8(GetResString(kStrFirstArchiveFolder));
    }

    if (RunArchivePropertiesDialog(ctx)) {
        // The proposed main folder is made once the player has taken it.
        const fs::path main = TrimPath(ctx.Archive.MainFolder);
        if (game != nullptr && !FolderExists(main) && !CreateFolder(main)) {
            Refuse(ctx, Res(kStrFolderNotCreated, DisplayPath(main)));
        }
        ctx.ArchiveChanged = true;
        ScanArchive(ctx);
        if (ctx.RowCount == 0)
            mnu_Archivia_Click(ctx);
    } else {
        ctx.Archive = keptRecord;
        ctx.Prefs.ArchiveFilePath = keptPath;
    }
}

} // namespace

void mnu_New_Click(Context& ctx) { NewArchive(ctx, nullptr); }

void OfferFoundGames(Context& ctx)
{
    if (!TrimPath(ctx.Prefs.ArchiveFilePath).empty())
        return;
    GiocoForm finder;
    ImpostaValori(ctx, finder, FindGames(ctx.GameLocations()), true);
    ctx.Dialogs().ShowGioco(finder);
    if (finder.Chosen >= 0)
        NewArchive(ctx, &finder.Candidates[static_cast<std::size_t>(finder.Chosen)]);
    else if (finder.OtherFolder)
        NewArchive(ctx, nullptr);
}

void mnu_Load_Click(Context& ctx)
{
    AutoSaveArchive(ctx);
    PlaySoundEffect(ctx, 6);
    const fs::path oldGameFolder = TrimPath(ctx.Archive.GameFolder);

    FileDialogRequest request;
    request.initialFolder = ctx.ProgramFolder;
    request.title = GetResString(kStrLoadArchiveTitle);
    request.filter = GetResString(kStrLoadArchiveFilter);
    const std::optional<fs::path> chosen = ctx.FileDialogs().OpenFile(request);
    if (!chosen || chosen->empty())
        return;

    const std::optional<ArchiveProperties> loaded = ReadArchiveFile(*chosen);
    if (!loaded) {
        Refuse(ctx, Res(kStrArchiveUnreadable, DisplayPath(*chosen)));
        return;
    }
    ctx.Prefs.ArchiveFilePath = *chosen;
    // The parked savegames go back to the game folder they came from, while
    // the old record still names it.
    if (!SamePathText(TrimPath(loaded->GameFolder), oldGameFolder))
        RestoreParkedSlots(ctx);
    ctx.Archive = *loaded;

    ctx.ArchiveChanged = false;
    MainView& view = ctx.View();
    view.ClearList();
    view.SetFolderTotal("");
    view.SetSavegameTotal("");
    view.SetNoteText("");
    view.SetPathText("");
    ctx.RowCount = 0;
    ctx.FolderCount = 0;
    ctx.SelectedCount = 0;
    ScanArchive(ctx);
}

void mnu_Save_Click(Context& ctx)
{
    // With no archive file yet there is nothing to overwrite: ask for a name.
    if (TrimPath(ctx.Prefs.ArchiveFilePath).empty())
        SaveArchiveAs(ctx);
    else
        SaveArchive(ctx);
}

void mnu_SaveAs_Click(Context& ctx) { SaveArchiveAs(ctx); }

} // namespace kb
