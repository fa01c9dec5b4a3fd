// The preferences window: shows a PrefForm and runs its handlers.
#pragma once

#include "frame/PrefForm.h"
#include "maintenance/QtFormWindow.h"

class QCheckBox;
class QLabel;

namespace kb {

struct Context;

class Dialog_Pref final : public qt::FormWindow {
public:
    Dialog_Pref(Context& ctx, PrefForm& form, QWidget* parent = nullptr);
    void ToWidgets();
    void FromWidgets();

private:
    using Handler = void (*)(Context&, PrefForm&);
    void Run(Handler handler);

    Context& ctx_;
    PrefForm& form_;
    QCheckBox* Check_TutteLeDir;
    QCheckBox* Check_AvvioAutomatico;
    QCheckBox* Check_Suoni;
    QLabel* Label_DirScreenShot;
};

} // namespace kb
