// The find window. It shows a CercaForm and runs its handlers; the form
// decides everything. It opens at a fixed place on the screen, and neither
// of its buttons answers Enter or Escape by itself.
#pragma once

#include "base/QtFormWindow.h"

class QCheckBox;
class QLineEdit;

namespace kb {

struct Context;
struct CercaForm;

class Dialog_Cerca final : public QtFormWindow {
    Q_OBJECT

public:
    Dialog_Cerca(Context& ctx, CercaForm& form, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Load() override;
    void Store() override;
    void Run(void (*handler)(Context&, CercaForm&));

    Context& ctx_;
    CercaForm& form_;
    QLineEdit* Text_Cerca = nullptr;
    QCheckBox* Check_NomeLivello = nullptr;
    QCheckBox* Check_Note = nullptr;
    QCheckBox* Check_ConNote = nullptr;
    QCheckBox* Check_ConScreenShot = nullptr;
};

} // namespace kb
