#include "frame/QtDialogService.h"

#include <QApplication>

#include "frame/Captions.h"
#include "frame/Dialog_Pref.h"
#include "maintenance/Dialog_Riordina.h"
#include "maintenance/Dialog_SetNewArc.h"

namespace kb {

namespace {

// Captions first; the form's own title and values then go over them.
template <typename Window, typename Form> void ShowModal(Context& ctx, Form& form, const char* name)
{
    Window window(ctx, form, QApplication::activeWindow());
    ApplyCaptions(window, name);
    window.ToWidgets();
    window.exec();
}

} // namespace

void QtDialogService::ShowSetNewArc(SetNewArcForm& form)
{
    ShowModal<Dialog_SetNewArc>(ctx_, form, "Dialog_SetNewArc");
}

void QtDialogService::ShowPref(PrefForm& form) { ShowModal<Dialog_Pref>(ctx_, form, "Dialog_Pref"); }

void QtDialogService::ShowRiordina(RiordinaForm& form) { ShowModal<Dialog_Riordina>(ctx_, form, "Dialog_Riordina"); }

} // namespace kb
