// The archive properties window: shows a SetNewArcForm and runs its
// handlers.
#pragma once

#include "maintenance/ArchivePropertiesForm.h"
#include "maintenance/QtFormWindow.h"

class QLabel;
class QLineEdit;

namespace kb {

struct Context;

class Dialog_SetNewArc final : public qt::FormWindow {
public:
    Dialog_SetNewArc(Context& ctx, SetNewArcForm& form, QWidget* parent = nullptr);
    // The form's values into the widgets (after ImpostaValori and the
    // captions), and back.
    void ToWidgets();
    void FromWidgets();

private:
    using Handler = void (*)(Context&, SetNewArcForm&);
    void Run(Handler handler);

    Context& ctx_;
    SetNewArcForm& form_;
    QLabel* Label_PathArchivio;
    QLabel* Label_PathTr;
    QLabel* Label_TrExe;
    QLineEdit* Text_nome_dir;
    QLineEdit* Text_MaxSavegame;
};

} // namespace kb
