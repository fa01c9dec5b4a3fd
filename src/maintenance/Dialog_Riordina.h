// The reorder window: shows a RiordinaForm and runs its handlers. The bar
// moves and the window repaints while a run copies.
#pragma once

#include "base/QtFormWindow.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;

namespace kb {

struct Context;
struct RiordinaForm;

class Dialog_Riordina final : public QtFormWindow {
    Q_OBJECT

public:
    Dialog_Riordina(Context& ctx, RiordinaForm& form, QWidget* parent = nullptr);
    ~Dialog_Riordina() override;

protected:
    // The window stays while a run copies; it closes when the run is done.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Load() override;
    void Store() override;
    void Run(void (*handler)(Context&, RiordinaForm&));

    Context& ctx_;
    RiordinaForm& form_;
    QLineEdit* Text_PercorsoBase = nullptr;
    QLineEdit* Text_NomeCartelle = nullptr;
    QLineEdit* Text_MaxSavegame = nullptr;
    QLineEdit* Text_MaxPerCartella = nullptr;
    QCheckBox* Check_EliminaSorgente = nullptr;
    QCheckBox* Check_EliminaUguali = nullptr;
    QCheckBox* Check_NonMescolare = nullptr;
    QCheckBox* Check_CreaInfo = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    bool running_ = false;
};

} // namespace kb
