// The preferences window: shows a PrefForm and runs its handlers.
#pragma once

#include "base/QtFormWindow.h"

class QCheckBox;
class QLabel;

namespace kb {

struct Context;
struct PrefForm;

class Dialog_Pref final : public QtFormWindow {
    Q_OBJECT

public:
    Dialog_Pref(Context& ctx, PrefForm& form, QWidget* parent = nullptr);

private:
    void Load() override;
    void Store() override;
    void Run(void (*handler)(Context&, PrefForm&));

    Context& ctx_;
    PrefForm& form_;
    QCheckBox* Check_TutteLeDir = nullptr;
    QCheckBox* Check_AvvioAutomatico = nullptr;
    QCheckBox* Check_Suoni = nullptr;
    QCheckBox* Check_Cestino = nullptr;
    QCheckBox* Check_ImportaUscita = nullptr;
    QCheckBox* Check_ImportaSubito = nullptr;
    QLabel* Label_DirScreenShot = nullptr;
};

} // namespace kb
