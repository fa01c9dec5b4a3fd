// The reorder window: shows a RiordinaForm and runs its handlers. The bar
// moves and the window repaints while a run copies.
#pragma once

#include "maintenance/QtFormWindow.h"
#include "maintenance/ReorderForm.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;

namespace kb {

struct Context;

class Dialog_Riordina final : public qt::FormWindow {
public:
    Dialog_Riordina(Context& ctx, RiordinaForm& form, QWidget* parent = nullptr);
    ~Dialog_Riordina() override;
    void ToWidgets();
    void FromWidgets();

private:
    using Handler = void (*)(Context&, RiordinaForm&);
    void Run(Handler handler);

    Context& ctx_;
    RiordinaForm& form_;
    QLineEdit* Text_PercorsoBase;
    QLineEdit* Text_NomeCartelle;
    QLineEdit* Text_MaxSavegame;
    QLineEdit* Text_MaxPerCartella;
    QCheckBox* Check_EliminaSorgente;
    QCheckBox* Check_EliminaUguali;
    QCheckBox* Check_NonMescolare;
    QCheckBox* Check_CreaInfo;
    QProgressBar* ProgressBar1;
};

} // namespace kb
