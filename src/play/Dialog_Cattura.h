// The capture dialog's window: shows the picked-up picture and the form's
// controls, and runs the form's handlers on its own copy of the form for as
// long as it is open (it is modeless, and deletes itself once closed).
#pragma once

#include <QImage>

#include "base/QtFormWindow.h"
#include "play/CatturaForm.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace kb {

struct Context;

class Dialog_Cattura final : public QtFormWindow {
    Q_OBJECT

public:
    Dialog_Cattura(Context& ctx, const CatturaForm& form, const QImage& picture, QWidget* parent = nullptr);

    const CatturaForm& Form() const { return form_; }
    // Shows the window centred on the screen, in front of the others.
    void Present();

    void Combo_Slot_Click();
    void Pul_Ok_Click();
    void Pul_Annulla_Click();
    void Pul_SalvaScreenShot_Click();

protected:
    void Load() override;
    void Store() override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window as its close box does.
    void reject() override;

private:
    void Handle(void (*handler)(Context&, CatturaForm&));

    Context& ctx_;
    CatturaForm form_;
    QLabel* Image1 = nullptr;
    QComboBox* Combo_Slot = nullptr;
    QPlainTextEdit* Text_Note = nullptr;
};

} // namespace kb
