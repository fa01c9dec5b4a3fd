#include "base/Context.h"

#include "base/StringIds.h"
#include "base/Strings.h"
#include "platform/CodePage.h"
#include "platform/FileHelpers.h"

namespace kb {

Context::Context()
    : SelectedRows(kTableCapacity, 0)
    , PlayedRows(kTableCapacity, 0)
    , FoundList(kTableCapacity, 0)
    , services{&nullServices, &nullServices, &nullServices, &nullServices, &nullServices, &nullServices,
               &nullServices, &nullServices, &nullServices, &nullServices, &nullServices, &nullServices}
{
}

const fs::path& RowFolder(const Context& ctx, const SavegameEntry& row)
{
    static const fs::path none;
    if (row.FolderIndex == 0)
        return ctx.SlotFolder;
    const std::size_t k = static_cast<std::size_t>(row.FolderIndex) - 1;
    return k < ctx.ArchiveFolders.size() ? ctx.ArchiveFolders[k] : none;
}

namespace {

fs::path InRowFolder(const Context& ctx, const SavegameEntry& row, const std::string& name)
{
    const fs::path& folder = RowFolder(ctx, row);
    if (folder.empty() || name.empty())
        return {};
    return folder / PathFromNarrow(name);
}

} // namespace

fs::path SavegamePath(const Context& ctx, const SavegameEntry& row) { return InRowFolder(ctx, row, row.SavegameName); }
fs::path NotePath(const Context& ctx, const SavegameEntry& row) { return InRowFolder(ctx, row, row.NoteName); }
fs::path ShotPath(const Context& ctx, const SavegameEntry& row) { return InRowFolder(ctx, row, row.ShotName); }

void PlaySoundEffect(Context& ctx, int n)
{
    if (!IsOn(ctx.Prefs.SoundEnabled) || n < 0 || n >= static_cast<int>(ctx.SoundFiles.size()))
        return;
    // The file in whatever letter case it has on disk; a missing one is
    // still passed on, so the platform plays its default sound.
    const fs::path wave = JoinPiece(ctx.ProgramFolder, ctx.SoundFiles[static_cast<std::size_t>(n)]);
    ctx.Sound().PlayWave(ResolvePlainFile(wave).value_or(wave));
}

Answer ShowMessage(Context& ctx, const std::string& text, Buttons buttons, Icon icon)
{
    return ctx.Messages().Show(text, buttons, icon);
}

void Refuse(Context& ctx, const std::string& text, Icon icon)
{
    PlaySoundEffect(ctx, 4);
    ShowMessage(ctx, text, Buttons::Ok, icon);
}

void ReportUnreadableFolder(Context& ctx, const fs::path& folder)
{
    Refuse(ctx, Res(kStrFolderUnreadable, DisplayPath(folder)));
}

bool StorableInCodePage(Context& ctx, const std::string& typed)
{
    const std::vector<std::string> outside = CharactersOutsideCodePage(typed);
    if (outside.empty())
        return true;
    std::string named;
    for (const std::string& one : outside)
        named += (named.empty() ? "" : " ") + one;
    Refuse(ctx, Res(kStrNotInCodePage, named, kCRLF));
    return false;
}

} // namespace kb
