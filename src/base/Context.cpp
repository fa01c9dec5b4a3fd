#include "base/Context.h"

#include "platform/FileHelpers.h"

namespace kb {

Context::Context()
    : SavegameTable(kTableCapacity)
    , SelectedRows(kTableCapacity, 0)
    , PlayedRows(kTableCapacity, 0)
    , FoundList(kTableCapacity, 0)
    , services{&nullServices, &nullServices, &nullServices, &nullServices,
               &nullServices, &nullServices, &nullServices, &nullServices}
{
}

void PlaySoundEffect(Context& ctx, int n)
{
    if (!IsOn(ctx.Prefs.SoundEnabled) || n < 0 || n >= static_cast<int>(ctx.SoundFiles.size()))
        return;
    ctx.Sound().PlayWave(JoinPiece(ctx.ProgramFolder, ctx.SoundFiles[static_cast<std::size_t>(n)]));
}

Answer ShowMessage(Context& ctx, const std::string& text, Buttons buttons, Icon icon)
{
    return ctx.Messages().Show(text, buttons, icon);
}

} // namespace kb
