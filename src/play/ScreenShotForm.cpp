#include "play/ScreenShotForm.h"

#include "base/Context.h"

namespace kb {

void Pul_Zoom_Click(Context& ctx)
{
    ScreenShotForm form;
    form.Image1 = ctx.CurrentShotPath;
    form.Placeholder = ctx.DefaultShotPath;
    ImpostaValori(ctx, form);
    ctx.Dialogs().ShowScreenShot(form);
}

void ImpostaValori(Context& ctx, ScreenShotForm& form)
{
    ctx.ViewerOpen = true;
    form.Title.clear();
    form.Closed = false;
}

void Form_Resize(Context&, ScreenShotForm& form)
{
    if (form.Minimized)
        return;
    // The classic Windows frame is 9 × 27 pixels around this client area.
    form.Image1_Width = form.ClientWidth;
    form.Image1_Height = form.ClientHeight;
}

void Form_Unload(Context& ctx, ScreenShotForm& form)
{
    ctx.ViewerOpen = false;
    form.Closed = true;
}

} // namespace kb
